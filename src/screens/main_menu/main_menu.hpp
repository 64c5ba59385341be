#pragma once
// The controller of screen 0, the screen the game opens on and comes back
// to after every level and editor visit. At start it loads the progress and
// the settings, works out the statistics, brings back the list and the
// place in it the player left, and applies sound, language and the control
// buttons' size. It runs the options, the statistics, the campaign page
// switcher, the dialogs and the slide-out into the level player (screen 2)
// or the map editor (screen 1).
//
// The level select's half of the class (the map preview, playing a map,
// opening the editor, deleting a custom map) is in
// screens/level_select/map_preview.cpp.

#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "screens/common/lock_stars.hpp"
#include "screens/level_select/map_catalogue.hpp"

namespace gb {

class Button;
class CampaignData;
class GameObject;
class Label;
class MapData;
class ScrollView;
class SettingsData;
class Slider;

class MainMenu : public ComponentBase<MainMenu, LockStars> {
 public:
  // --- Set on the screen ---------------------------------------------------
  Label *volumepercent = nullptr, *buttonsizepercent = nullptr;
  Slider *volumeslider = nullptr, *buttonsizeslider = nullptr;
  GameObject *soundonbutton = nullptr, *soundoffbutton = nullptr;  // the mute button's two faces
  Button* screenShakeButton = nullptr;  // on or off, lit when on
  Label* starsAmount = nullptr;
  GameObject* display2 = nullptr;  // statistics
  Label *display2Text1 = nullptr, *display2Text2 = nullptr, *display2Text3 = nullptr, *display2Text4 = nullptr;
  GameObject* display3 = nullptr;  // the previewed map's information
  Label *display3Title = nullptr, *display3Text1 = nullptr, *display3Text2 = nullptr, *display3Text3 = nullptr,
        *display3Text4 = nullptr;
  Label* display3Text5 = nullptr;  // the stars a campaign map needs, or that a map is custom
  std::vector<GameObject*> campaignPages;  // each page's scroll view
  GameObject* customPage = nullptr;        // the custom list's scroll view
  Label* campaignPageText = nullptr;
  GameObject *playCampaignField = nullptr, *playCustomField = nullptr;
  // The previewed map's picture, in the room between its information and
  // its buttons (left out where the window leaves too little).
  GameObject* mapPicture = nullptr;
  // The preview's skip button (its child 1 marks a completed map) and the
  // skip dialog, one of the dialogs; the ads' part of the screen runs them.
  GameObject* skipMapConfirmation = nullptr;
  Button* skipButton = nullptr;
  GameObject *rightPanel = nullptr, *leftPanel = nullptr, *middlePanel = nullptr;
  // 0 the middle column's frame, 1 the list tabs, 2 the campaign list, 3 the custom list.
  std::vector<GameObject*> middlePanels;
  // The dialogs' own canvas (shown while one is open) and the dialogs.
  GameObject* dialogs = nullptr;
  GameObject *optionsPanel = nullptr, *creditsPanel = nullptr, *patchNotesPanel = nullptr,
             *deleteQuestion = nullptr;
  Label* deleteMapName = nullptr;
  GameObject* pasteCodePanel = nullptr;  // imports a shared map (screens/level_select/map_sharing.hpp)
  std::vector<std::pair<std::string, Button*>> languageButtons;  // by language name
  Button *campaignTab = nullptr, *customTab = nullptr;
  Label* loadingText = nullptr;  // shown while the menu slides away
  // Faces of a chosen and a plain tab or language button.
  Color chosenTint{0.25f, 0.6f, 0.88f, 1};
  Color plainTint{0.3f, 0.35f, 0.45f, 1};

  // Canvas units each sliding group moves per frame when the menu leaves
  // (the panels are gone in about a third of a second).
  static constexpr float SPEED = 48;

  // --- Set at start ----------------------------------------------------------
  SettingsData* settingsdata = nullptr;
  CampaignData* campaigndata = nullptr;
  MapData* mapdata = nullptr;  // read into for every map the menu looks at
  int tutorialStars = 0, stars = 0;
  std::vector<bool> completedCampaign, solvedCampaign;
  std::vector<bool> solvedCustom;  // index k (1..count): custom map k is solved
  int totalMapsCompleted = 0, totalMapsSolved = 0, totalMapsEdited = 0;
  int currentCampaignPage = 0;
  bool animating = false;
  bool screenShake = true;  // as the preferences file holds it
  bool rightPanelDone = false, leftPanelDone = false, middlePanelsDone = false;
  float middlePanelHeight = 0;
  int scenetoload = 0;
  int levelToSkip = -1;
  MapCatalogue maps;

  void Start() override;
  void Update() override;

  // Bound to the widgets.
  void SetLanguage(const std::string& language);
  void SetVolume(float volume);
  void MuteSound(bool soundon);
  // The bomb's shake and flash on the level player: stored in the
  // preferences file at once (the level screen reads it when built).
  void SetScreenShake(bool on);
  void SetButtonSize(float size);
  void CycleCampaignMapPage(int increment);
  void SaveScroll(float value);
  void CloseApplication();
  void PreviewMap(int mapID, bool isCampaignMap);
  void PlayLevel();
  void OpenMapEditor();
  void ShowCampaignList();
  void ShowCustomList();
  void OpenDialog(GameObject* dialog);
  void CloseDialog();
  // Back from the preview to the statistics; the next tap previews again.
  void ClosePreview();
  void AskDeleteMap();
  // Deletes the previewed custom map; the maps above it move down one number.
  void DeleteMap();

  void UpdateOverallStatsDisplay();
  Routine RestoreScroll(float value, ScrollView* list);
  // A map just imported: previewed as a tap on its button would, with the
  // custom list scrolled to the button.
  Routine PreviewImported(int mapID, ScrollView* list);
  void InitializeAds();
  // The skip dialog's confirm: the rewarded skip of the previewed map.
  void SkipLevel();

  // What the level buttons and the preview show of a map (read once).
  const MapSummary& Map(int mapID, bool campaign);
  bool CampaignFlag(const std::vector<bool>& flags, int mapID) const;
  bool dialogOpen() const;

  int StarsFor(bool tutorialButton) const override { return tutorialButton ? tutorialStars : stars; }

 private:
  void FillInformationPanel(int mapID, bool campaign, int moves, int shots, const std::string& player);
  // The open preview again, in the current language.
  void RefreshPreview();
  void ShowMapPicture(const MapSummary& map, bool campaign);
  // The previewed map's button stands out.
  void MarkSelected(int mapID, bool campaign);
  void ShowList(bool campaign);
  void StartLeaving(int screen);
  void StepLeaving();
  void ShowPage(int page);
  void ShowMuteFaces();
  void ShowScreenShake();
  void ShowChosenLanguage();
  void Highlight(Button* b, bool chosen) const;
  // The settings are written once at the end of a frame however many
  // options changed during it (a slider drag changes one every frame).
  void SaveSettingsSoon();
  Routine SaveSettingsAtEndOfFrame();
  bool saveDue_ = false;
};

}  // namespace gb
