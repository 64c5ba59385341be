#include "screens/screen_ads.hpp"

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "screens/ads/interstitial_ad_loader.hpp"
#include "screens/ads/rewarded_skip.hpp"
#include "screens/ads/skip_dialog.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/panel_style.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

// Real time and the network are no part of a saved screen: a restore leaves
// them as they are.
GameObject* KeptOut(GameObject* o) {
  o->SetKeptOutOfSnapshots(true);
  return o;
}

void AddInterstitialStep(Scene& s) { KeptOut(s.CreateObject("Interstitial ad"))->AddComponent<InterstitialAdLoader>(); }

// The skip on its own object (always active: its wait for a late reward
// must outlive the dialog), watching its dialog.
RewardedSkip* AddSkip(Scene& s, const SkipDialog& dialog) {
  RewardedSkip* skip = KeptOut(s.CreateObject("Map skip"))->AddComponent<RewardedSkip>();
  skip->dialog = dialog;
  dialog.panel->AddComponent<SkipDialogWatch>()->skip = skip;
  return skip;
}

}  // namespace

void AddMenuAds(Scene& s) {
  MainMenu* menu = s.FindObjectOfType<MainMenu>(true);
  if (!menu || !menu->dialogs) return;
  const SkipDialog dialog = BuildSkipDialog(s, menu->dialogs, MenuLookFor(s.engine().assets()).style);
  menu->skipMapConfirmation = dialog.panel;
  RewardedSkip* skip = AddSkip(s, dialog);
  skip->levelToSkip = &menu->levelToSkip;
  skip->difficulty = [menu] { return menu->Map(Data::Instance().loadedCampaignMapID, true).difficulty; };
  skip->refused = [menu] { return menu->animating; };
  skip->openDialog = [menu] { menu->OpenDialog(menu->skipMapConfirmation); };
  skip->closeDialog = [menu] { menu->CloseDialog(); };
  if (menu->skipButton) menu->skipButton->onClick.AddListener([skip] { skip->OpenSkipDialog(); });
  dialog.confirm->onClick.AddListener([menu] { menu->SkipLevel(); });
  for (Button* b : {dialog.cancel, dialog.cancelLoading, dialog.closeError})
    b->onClick.AddListener([menu] { menu->CloseDialog(); });
}

void AddLevelAds(Scene& s) {
  AddInterstitialStep(s);
  MapPlayer* board = s.FindObjectOfType<MapPlayer>(true);
  LevelPanelWidgets* panel = s.FindObjectOfType<LevelPanelWidgets>(true);
  if (!board || !panel) return;
  // In the level's dialogs layer, over its dim backdrop, like the other panels.
  GameObject* layer = panel->dialogs ? panel->dialogs : panel->gameObject();
  const SkipDialog dialog = BuildSkipDialog(s, layer, GamePanelStyle(s.engine().assets()));
  // One of the menu panels: Escape and the menus' closing close it too.
  panel->menuPanels.push_back(dialog.panel);
  RewardedSkip* skip = AddSkip(s, dialog);
  skip->levelToSkip = &board->levelToSkip;
  skip->difficulty = [board] { return board->mapdata ? board->mapdata->difficulty : 0; };
  // A test play stores nothing, a skip's stars included.
  skip->refused = [board] { return board->off || Data::Instance().testPlay; };
  GameObject* shown = dialog.panel;
  skip->openDialog = [board, panel, shown] {
    for (GameObject* p : panel->menuPanels)
      if (p != shown) p->SetActive(false);
    shown->SetActive(true);
    board->paused = true;
    board->panel.menuShowing = true;
  };
  skip->closeDialog = [board] { board->CloseMenus(); };
  if (panel->skipButton) panel->skipButton->onClick.AddListener([skip] { skip->OpenSkipDialog(); });
  dialog.confirm->onClick.AddListener([board] { board->SkipLevel(); });
  for (Button* b : {dialog.cancel, dialog.cancelLoading, dialog.closeError})
    b->onClick.AddListener([board] { board->CloseMenus(); });
}

void AddEditorAds(Scene& s) { AddInterstitialStep(s); }

}  // namespace gb
