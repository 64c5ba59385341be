#pragma once
// The rewarded skip of a campaign map, on the main menu's preview and on the
// level player: after the player has watched a video to its end, the map
// counts as completed and its stars are credited, once.
//
// States: idle (the dialog asks) -> loading (SkipLevel; the dialog says
// "Loading video ad...") -> showing (the video covers the screen) -> the map
// credited and the menu opened; or idle again with the dialog closed (the
// video closed without a reward, or the dialog closed while the video
// loaded); or idle with the error text in the dialog (any failure).
//
// A network may tell of the reward just after the closing rather than just
// before it: a closing waits until the end of the next frame for a reward
// before it ends the skip without one. A reward any later, or with no skip
// under way, changes nothing.

#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "screens/ads/skip_dialog.hpp"
#include "outcome/map_skip.hpp"

namespace gb {

class CampaignData;
class RewardedAd;

class RewardedSkip : public ComponentBase<RewardedSkip>, public MapSkip {
 public:
  // --- Set on the screen -------------------------------------------------
  SkipDialog dialog;
  // The screen controller's own field (MainMenu's or MapPlayer's): the
  // campaign map being skipped, -1 for none.
  int* levelToSkip = nullptr;
  // The screen's own refusal besides the common ones (the level has ended).
  std::function<bool()> refused;
  // The loaded campaign map's difficulty, as stored (0 to 4).
  std::function<int()> difficulty;
  // How the screen shows and hides the dialog.
  std::function<void()> openDialog, closeDialog;
  // Credited and saved by the reward; the screen's progress record when unset.
  CampaignData* campaigndata = nullptr;

  // --- State ----------------------------------------------------------------
  std::shared_ptr<RewardedAd> rewardedAd;
  int starsToGet = 0;
  bool adLoading = false;

  void Start() override;

  // The skip button: the dialog on its question, unless a skip would be refused.
  void OpenSkipDialog() override;
  // The dialog's confirm. Refused (nothing happens) while a video loads, for
  // a custom map, for a campaign map already completed, and when the screen
  // refuses.
  void SkipLevel() override;
  bool Refused() const;
  void LoadVideoAd();
  void SkipComplete(bool error);
  // The dialog was hidden, by any of the ways a screen closes it: a skip
  // still loading ends (SkipComplete(false)).
  void DialogClosed();

  void HandleAdLoaded();
  void HandleAdFailedToLoad();
  void HandleAdOpening();
  void HandleAdFailedToShow();
  void HandleUserEarnedReward();
  void HandleAdClosed();

  int LevelToSkip() const { return levelToSkip ? *levelToSkip : ownLevelToSkip_; }

 private:
  void SetLevelToSkip(int id) { (levelToSkip ? *levelToSkip : ownLevelToSkip_) = id; }
  void Credit();
  Routine WaitForReward();
  int ownLevelToSkip_ = -1;
  RoutineId waiting_ = 0;
};

// On the dialog's object: tells the skip whenever the dialog is hidden.
class SkipDialogWatch : public ComponentBase<SkipDialogWatch> {
 public:
  SkipDialogWatch() { updates_ = false; }
  RewardedSkip* skip = nullptr;
  void OnDisable() override {
    if (skip) skip->DialogClosed();
  }
};

}  // namespace gb
