/*
 * Holds the menu screens' own texts as one table that maps a text id to its English and Portuguese
 * wording, handed out by reference to the labels that translate themselves.
 */
#include "screens/common/menu_texts.hpp"

namespace gb {

// Built on the first call and kept until the program ends, so the reference can be held. Each
// entry lists English first and Portuguese second, and a swapped pair would show in the wrong
// language.
const TextTable& MenuTexts() {
  static const TextTable table({
      {"HINT_TITLE", {"How to play", "Como jogar"}},
      {"HINT_PREVIEW", {"Tap a map once to see it, and again to play it.",
                        "Toque num mapa uma vez para vê-lo e outra vez para jogá-lo."}},
      {"HINT_STARS", {"Each map won gives its stars once; stars open the next page.",
                      "Cada mapa vencido dá suas estrelas uma vez; as estrelas abrem a próxima página."}},
      {"HINT_KEYS", {"Tab and the arrows move between buttons, Enter presses, Esc goes back.",
                     "Tab e as setas passam pelos botões, Enter aperta, Esc volta."}},
      {"NEW_MAP", {"New map", "Novo mapa"}},
      {"OPTIONS_SHAKE", {"Shake and flash for blasts", "Tremor e clarão nas explosões"}},
      {"OPTIONS_ON", {"On", "Ligado"}},
      {"OPTIONS_OFF", {"Off", "Desligado"}},
      // A phone held upright, on the screens made for a wide screen.
      {"TURN_PHONE", {"Turn your phone sideways to play.", "Vire o celular de lado para jogar."}},
  });
  return table;
}

}  // namespace gb
