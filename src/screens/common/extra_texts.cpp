/*
 * Keeps a table of two-language texts and looks up single entries in the player's language.
 * ExtraTexts hands out the whole table, and ExtraText picks one string from it using the language
 * currently held in Data, so a string fetched earlier does not follow a later change of language.
 */
#include "screens/common/extra_texts.hpp"

#include "data/data.hpp"

namespace gb {

const TextTable& ExtraTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. In each row English comes first: ExtraText falls back on position 0.
  static const TextTable table({
      {"SHARE_COPY", {"Copy code", "Copiar código"}},
      {"SHARE_PASTE", {"Paste code", "Colar código"}},
      {"SHARE_COPIED", {"Map code copied: paste it in a message to share the map.",
                        "Código do mapa copiado: cole numa mensagem para compartilhar o mapa."}},
      {"SHARE_TITLE", {"Import a map", "Importar um mapa"}},
      {"SHARE_HELP", {"Paste a map code in the field (Ctrl+V) and press Import.",
                      "Cole o código de um mapa no campo (Ctrl+V) e aperte Importar."}},
      {"SHARE_IMPORT", {"Import", "Importar"}},
      {"SHARE_IMPORTED", {"Imported as custom map ", "Importado como mapa personalizado "}},
      {"SHARE_EMPTY", {"Paste a code first.", "Cole um código primeiro."}},
      {"SHARE_NOTACODE", {"This is not a map code.", "Isso não é um código de mapa."}},
      {"SHARE_NEWER", {"This code comes from a newer version of the game.",
                       "Esse código vem de uma versão mais nova do jogo."}},
      {"SHARE_TOOLARGE", {"This code is too long to be a map.", "Esse código é comprido demais para ser um mapa."}},
      {"SHARE_DAMAGED", {"This code is damaged: a character is wrong or missing.",
                         "Esse código está danificado: tem um caractere errado ou faltando."}},
      {"SHARE_NOTAMAP", {"This code does not hold a map the game can play.",
                         "Esse código não traz um mapa que o jogo consiga abrir."}},
      {"OPTIONS_MUSIC", {"Music", "Música"}},
      {"OPTIONS_COLOURBLIND", {"Color-blind mode: shapes on beams, beacons and bombs",
                               "Modo daltônico: formas nos raios, transmissores e bombas"}},
      {"SHARE_NOTSAVED", {"The map could not be saved.", "Não deu para salvar o mapa."}},
  });
  return table;
}

std::string ExtraText(const std::string& id) {
  const auto* texts = ExtraTexts().Find(id);
  // An unknown id comes back as its own text, so a mistyped key shows up on the screen instead of
  // an empty label.
  if (!texts) return id;
  const auto lang = static_cast<std::size_t>(Language::TextIndexOf(Data::Instance().loadedlanguage));
  // Each row holds two texts, so index 1 gives the Portuguese one and an index of 2 or more gives
  // English. A negative index would turn into a huge unsigned number and end at English too.
  return lang < texts->size() ? (*texts)[lang] : (*texts)[0];
}

}  // namespace gb
