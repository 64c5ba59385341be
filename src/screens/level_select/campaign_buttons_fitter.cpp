/*
 * Fills a campaign page in Start: for each map number it copies the heading rows due there, then
 * the button template, and sets up the copy's lock and loader. Trailing rows follow, and Arrange
 * hands the whole container to PlaceGrid. Since PlaceGrid works in child order, the order of
 * creation here is the order on screen.
 */
#include "screens/level_select/campaign_buttons_fitter.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "engine/ui/graphic.hpp"
#include "screens/common/button_locker.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/list_layout.hpp"

namespace gb {

// The first limit not exceeded wins, so the limits must stay in ascending order: 16:9 is about
// 1.778 and gives 5, while 2.0 gives 7.
int CampaignButtonsFitter::ButtonsPerRow(float a) {
  if (a <= 1.61f) return 3;
  if (a <= 1.71f) return 4;
  if (a <= 1.78f) return 5;
  if (a <= 1.91f) return 6;
  if (a <= 2.1f) return 7;
  return 8;
}

void CampaignButtonsFitter::AddRow(const Row& row) {
  GameObject* t = row.title ? titleTemplate : noteTemplate;
  if (!t) return;
  GameObject* o = scene().Instantiate(t, gameObject());
  if (Label* l = o->GetComponentInChildren<Label>(true)) {
    if (auto* tr = l->gameObject()->GetComponent<Translation>()) tr->TextId = row.textId;
    if (auto text = Translation::TextFor(Language::Game(), row.textId, CurrentLanguage())) l->text = *text;
  }
}

void CampaignButtonsFitter::Start() {
  GameObject* container = gameObject();
  for (int i = 0; i < buttonsAmount && buttonTemplate; ++i) {
    const int id = startingID + i;
    for (const Row& r : rows)
      if (r.beforeMap == id) AddRow(r);
    GameObject* holder = scene().Instantiate(buttonTemplate, container);
    GameObject* button = holder->GetChild(0);
    if (!button) continue;
    if (auto* locker = button->GetComponent<ButtonLocker>()) {
      if (isCampaign) {
        locker->necessaryStars = necessaryStars;
        locker->isTutorial = isTutorial;
      }
      // Runs for non-campaign buttons too, which keep the star count and tutorial flag of the
      // template.
      locker->Apply();
    }
    if (auto* loader = button->GetComponent<ButtonMapLoader>()) {
      loader->mapID = id;
      loader->campaignMap = isCampaign;
      loader->SetUp();
    }
  }
  for (const Row& r : rows)
    if (r.beforeMap == 0) AddRow(r);
  const Vec2 screen = engine().screenSize();
  Arrange(buttonsPerLine(screen.y > 0 ? screen.x / screen.y : 1));
}

void CampaignButtonsFitter::Arrange(int perRow) {
  perRow_ = perRow;
  // The height step is passed as a positive 160, since incrementY points down.
  PlaceGrid(gameObject(), {perRow, {startingX, startingY}, {incrementX, incrementY}, -incrementY});
}

}  // namespace gb
