#include "screens/level_player/level_texts.hpp"

#include "i18n/translation.hpp"

namespace gb {

const TextTable& LevelTexts() {
  static const TextTable table({
      {"LEVEL_MAP", {"Map", "Mapa"}},
      {"LEVEL_AUTHOR", {"Author:", "Autor:"}},
      {"LEVEL_UNDO", {"Undo", "Desfazer"}},
      {"LEVEL_REDO", {"Redo", "Refazer"}},
      {"LEVEL_FIRE", {"Fire", "Fogo"}},
      {"LEVEL_BACKTOEDITOR", {"Back to editor", "Voltar ao editor"}},
      // A map nobody has won yet has no best: a dash, not "0/0", which
      // would read like a perfect score.
      {"LEVEL_NOBEST", {"-", "-"}},
      {"LEVEL_THISRUN", {"Moves / shots: ", "Movimentos / disparos: "}},
      // The hint button, its search and its answer.
      {"LEVEL_HINT", {"Hint", "Dica"}},
      {"LEVEL_THINKING", {"Thinking...", "Pensando..."}},
      {"LEVEL_NOHINT", {"No hint found", "Nenhuma dica encontrada"}},
  });
  return table;
}

std::string LevelText(const std::string& id) {
  const TextTable::Texts* texts = LevelTexts().Find(id);
  if (!texts || texts->empty()) return id;
  const auto i = static_cast<std::size_t>(Language::TextIndexOf(CurrentLanguage()));
  return i < texts->size() && !(*texts)[i].empty() ? (*texts)[i] : (*texts)[0];
}

}  // namespace gb
