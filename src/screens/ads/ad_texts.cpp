/*
 * Supplies the ad cards' wording by id. AdText tries the current language, then English, and
 * finally hands back the id itself, so a caller gets a string in every case. Some texts contain
 * %d, which is returned as it stands for the card code to fill in.
 */
#include "screens/ads/ad_texts.hpp"

#include "i18n/translation.hpp"

namespace gb {

// The table is built on the first call and shared by later ones, so the returned reference stays
// usable until the program's static objects are destroyed.
const TextTable& AdTexts() {
  // Each entry lists English first and Portuguese second. A text with %d needs it in both
  // languages, or the number vanishes in one of them. The 50 in the undo text is also drawn as a
  // separate literal on its card, so the two must change together.
  static const TextTable table({
      {"AD_TAG", {"Ad", "Anúncio"}},
      {"AD_CLOSE", {"Close", "Fechar"}},
      {"AD_CLOSE_IN", {"You can close this in %d s", "Você pode fechar em %d s"}},
      // The interstitial cards: a feature of the game each, in turn.
      {"AD_EDITOR_TITLE", {"Build your own maps", "Crie seus próprios mapas"}},
      {"AD_EDITOR_TEXT",
       {"The map editor has every tile of the campaign. Paint a puzzle, play it to test it, and keep it among your "
        "custom maps.",
        "O editor de mapas tem todas as peças da campanha. Monte um desafio, jogue para testar e guarde-o entre os "
        "seus mapas personalizados."}},
      {"AD_UNDO_TITLE", {"One move too far?", "Um movimento a mais?"}},
      {"AD_UNDO_TEXT",
       {"Undo steps back through your last 50 moves, and Redo brings them back. Try an idea without starting over.",
        "Desfazer volta até 50 movimentos, e Refazer traz tudo de volta. Teste uma ideia sem recomeçar a fase."}},
      {"AD_STARS_TITLE", {"Stars open the campaign", "Estrelas abrem a campanha"}},
      {"AD_STARS_TEXT",
       {"Every map you complete gives its stars once. Gather them to unlock the next page of maps and new tiles in "
        "the editor.",
        "Cada mapa completado dá suas estrelas uma vez. Junte estrelas para liberar a próxima página de mapas e novas "
        "peças no editor."}},
      {"AD_RECORD_TITLE", {"Beat your best", "Supere seu recorde"}},
      {"AD_RECORD_TEXT",
       {"Each map keeps its best record: the fewest moves, then the fewest shots. Win again with less and your name "
        "goes on it.",
        "Cada mapa guarda seu melhor recorde: menos movimentos e, no empate, menos disparos. Vença de novo gastando "
        "menos e o seu nome fica nele."}},
      // The rewarded card.
      {"AD_SKIP_TITLE", {"Skip this map", "Pular esta fase"}},
      {"AD_SKIP_TEXT",
       {"Stay until the count ends: the map then counts as completed, and its stars are yours.",
        "Fique até o fim da contagem: a fase passa a contar como completada, e as estrelas são suas."}},
      {"AD_SKIP_COUNT", {"Reward in %d s", "Recompensa em %d s"}},
      {"AD_SKIP_EARNED", {"Reward earned!", "Recompensa garantida!"}},
      {"AD_SKIP_COLLECT", {"Collect", "Receber"}},
  });
  return table;
}

std::string AdText(const std::string& id) {
  if (auto t = Translation::TextFor(AdTexts(), id, CurrentLanguage())) return *t;
  // A language without these texts reads English.
  if (auto t = Translation::TextFor(AdTexts(), id, "English")) return *t;
  // An unknown id becomes visible on the card instead of leaving a gap.
  return id;
}

}  // namespace gb
