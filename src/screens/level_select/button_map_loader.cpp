/*
 * Dresses a level button from its map's number and state. SetUp does the work once: it finds the
 * menu, hooks up the click, then fills the children by index through small helpers that pass over
 * a missing child. Those indices are the contract with whoever builds the button.
 */
#include "screens/level_select/button_map_loader.hpp"

#include <string>

#include "data/data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/language.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

// The second index is optional, SIZE_MAX meaning none, and a null object gives null back.
GameObject* Child(GameObject* o, std::size_t a, std::size_t b = SIZE_MAX) {
  GameObject* c = o ? o->GetChild(a) : nullptr;
  return b == SIZE_MAX || !c ? c : c->GetChild(b);
}

void Tint(GameObject* o, Color c) {
  if (o)
    if (auto* g = o->GetComponent<Graphic>()) g->color = c;
}

void SetText(GameObject* o, const std::string& text) {
  if (o)
    if (auto* l = o->GetComponent<Label>()) l->text = text;
}

}  // namespace

void ButtonMapLoader::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  menu = FindObjectOfType<MainMenu>(true);
  button = gameObject()->GetComponent<Button>();
  if (button && button->targetGraphic) face_ = button->targetGraphic->color;
  if (button)
    button->onClick.AddListener([this] {
      if (menu) menu->PreviewMap(mapID, campaignMap);
    });
  // The new-map button stops here, already clickable but with no number or marks.
  if (mapID == -1 || !menu) return;

  GameObject* self = gameObject();
  SetText(Child(self, 0), std::to_string(mapID));
  if (campaignMap) {
    const MapSummary& m = menu->Map(mapID, true);
    // Difficulty counts from 0, so 0 shows as "x1".
    SetText(Child(self, 2, 0), "x" + std::to_string(m.difficulty + 1));
    GameObject* star = Child(self, 2, 1);
    GameObject* unsolved = Child(self, 3, 0);
    GameObject* solved = Child(self, 3, 1);
    // Solved wins over completed: the star is lit and the mark is solved. Completed alone lights
    // just the star.
    if (menu->CampaignFlag(menu->solvedCampaign, mapID)) {
      Tint(star, kOn);
      Tint(unsolved, kOff);
      Tint(solved, kOn);
    } else {
      Tint(unsolved, kOn);
      Tint(solved, kOff);
      Tint(star, menu->CampaignFlag(menu->completedCampaign, mapID) ? kOn : kStarOff);
    }
    return;
  }
  ShowName();
  const bool isSolved = menu->CampaignFlag(menu->solvedCustom, mapID);
  Tint(Child(self, 2, 0), isSolved ? kOff : kOn);
  Tint(Child(self, 2, 1), isSolved ? kOn : kOff);
}

void ButtonMapLoader::Select(bool selected) {
  // Before SetUp face_ isn't known yet, so nothing is tinted.
  if (button && button->targetGraphic && setUp_) button->targetGraphic->color = selected ? kSelectedFace : face_;
}

void ButtonMapLoader::ShowName() {
  if (campaignMap || mapID < 1 || !menu) return;
  const auto lang = static_cast<std::size_t>(Language::TextIndexOf(Data::Instance().loadedlanguage));
  SetText(Child(gameObject(), 1), menu->Map(mapID, false).name[lang]);
}

}  // namespace gb
