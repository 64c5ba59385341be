#include "screens/main_menu/main_menu.hpp"

#include <algorithm>
#include <utility>

#include "ads/ads.hpp"
#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/preferences.hpp"
#include "data/save_system.hpp"
#include "data/settings_data.hpp"
#include "engine/app_services.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "outcome/map_skip.hpp"
#include "screens/common/menu_texts.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "screens/main_menu/menu_rules.hpp"

namespace gb {

namespace {

constexpr const char* kGameVolume = "GameVolume";
constexpr float kSilence = -80;

ScrollView* ListOf(GameObject* o) { return o ? o->GetComponent<ScrollView>() : nullptr; }

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------------------
// Start

void MainMenu::Start() {
  Data& data = Data::Instance();

  // 1. The progress record, its arrays cut to the campaign's length and its
  // stars to the most a player can hold, saved back before anything shows.
  campaigndata = FindObjectOfType<CampaignData>(true);
  if (campaigndata) {
    campaigndata->LoadCampaign(services());
    campaigndata->mapAmount = menu::kMapMaxAmount;
    if (campaigndata->stars > menu::kMaxStarsAmount) campaigndata->stars = menu::kMaxStarsAmount;
    campaigndata->SaveCampaign(services());
    // 2. Its counters.
    tutorialStars = campaigndata->tutorialStars;
    stars = campaigndata->stars;
  }
  if (starsAmount) starsAmount->text = ": x" + std::to_string(stars);

  // 3. and 4. The campaign's flags and the statistics.
  completedCampaign.assign(menu::kMapMaxAmount, false);
  solvedCampaign.assign(menu::kMapMaxAmount, false);
  totalMapsEdited = SaveSystem::CountCustomMaps(services());
  solvedCustom.assign(static_cast<std::size_t>(totalMapsEdited) + 1, false);
  totalMapsCompleted = totalMapsSolved = 0;
  for (int i = 0; i < menu::kMapMaxAmount && campaigndata; ++i) {
    const auto k = static_cast<std::size_t>(i);
    completedCampaign[k] = k < campaigndata->completedLevels.size() && campaigndata->completedLevels[k];
    solvedCampaign[k] = k < campaigndata->solvedLevels.size() && campaigndata->solvedLevels[k];
    if (solvedCampaign[k]) {
      ++totalMapsSolved;
      ++totalMapsCompleted;
    } else if (completedCampaign[k]) {
      ++totalMapsCompleted;
    }
  }

  // 5. Whether each custom map is solved: every custom map is read here,
  // once; its button and its preview use what was read.
  mapdata = FindObjectOfType<MapData>(true);
  for (int k = 1; k <= totalMapsEdited && mapdata; ++k)
    solvedCustom[static_cast<std::size_t>(k)] = Map(k, false).solved;

  // 6. The campaign page shown last.
  const int pages = static_cast<int>(campaignPages.size());
  currentCampaignPage = pages > 0 ? std::clamp(data.campaignPage, 0, pages - 1) : 0;
  for (int p = 0; p < pages; ++p) Show(campaignPages[static_cast<std::size_t>(p)], p == currentCampaignPage);
  if (campaignPageText) campaignPageText->text = menu::PageLabel(currentCampaignPage);

  // 7. Back on the list the player came from, where it was scrolled to.
  if (data.loadedCampaignMapID > 0) {
    ShowCampaignList();
    if (pages > 0)
      if (ScrollView* list = ListOf(campaignPages[static_cast<std::size_t>(currentCampaignPage)]))
        StartRoutine(RestoreScroll(data.campaignScrollValue, list));
  } else if (data.customMapToPreview > 0) {
    ShowCustomList();
    StartRoutine(PreviewImported(std::exchange(data.customMapToPreview, 0), ListOf(customPage)));
  } else if (data.loadedCustomMapID > 0) {
    ShowCustomList();
    if (ScrollView* list = ListOf(customPage)) StartRoutine(RestoreScroll(data.customScrollValue, list));
  } else {
    ShowCampaignList();
  }

  // 8. Nothing is selected: the first tap previews. No test play goes on
  // from here, and the editor opened next starts afresh.
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = 0;
  data.testPlay = false;
  data.editor.restore = false;

  // 9. The settings: language, volume, button size and sound.
  settingsdata = FindObjectOfType<SettingsData>(true);
  if (settingsdata) {
    settingsdata->LoadSettings(services());
    // A settings file without a language reads as English, as an unset one does.
    SetLanguage(settingsdata->loadedlanguage.empty() ? std::string("English") : settingsdata->loadedlanguage);
    SetVolume(settingsdata->soundvolume);
    settingsdata->buttonsize = menu::UsableButtonSize(settingsdata->buttonsize);
    SetButtonSize(settingsdata->buttonsize);
    if (volumeslider) volumeslider->SetValue(settingsdata->soundvolume);
    if (buttonsizeslider) buttonsizeslider->SetValue(settingsdata->buttonsize);
    MuteSound(settingsdata->soundon);
  }
  ShowMuteFaces();
  screenShake = Preferences::Load(services()).screenShake;
  ShowScreenShake();

  // 10. The screen does not dim while the menu is open (where the device
  // dims it at all).
  services().screenSleepTimeout = -1;

  // 11. and 12.
  InitializeAds();
  data.shouldShowInterstitial = false;
  data.interstitialTimerCounter = 0;
}

const MapSummary& MainMenu::Map(int mapID, bool campaign) {
  static MapData fallback;
  return maps.Get(services(), mapdata ? *mapdata : fallback, mapID, campaign);
}

bool MainMenu::CampaignFlag(const std::vector<bool>& flags, int mapID) const {
  return mapID >= 0 && static_cast<std::size_t>(mapID) < flags.size() && flags[static_cast<std::size_t>(mapID)];
}

Routine MainMenu::RestoreScroll(float value, ScrollView* list) {
  // The list's buttons are laid out by then.
  co_await EndOfFrame{};
  list->SetVerticalNormalizedPosition(value);
}

Routine MainMenu::PreviewImported(int mapID, ScrollView* list) {
  // The list's buttons are laid out by then, and nothing is selected.
  co_await EndOfFrame{};
  PreviewMap(mapID, false);
  if (list)
    for (ButtonMapLoader* b : scene().FindObjectsOfType<ButtonMapLoader>(true))
      if (b->mapID == mapID && !b->campaignMap) list->ScrollIntoView(b->gameObject(), engine().screenSize());
}

void MainMenu::InitializeAds() {
  // Once per run of the game.
  Data& data = Data::Instance();
  if (data.adsLoaded) return;
  Ads(engine()).Initialize([] {});
  data.adsLoaded = true;
}

void MainMenu::SkipLevel() {
  // The skip's flow is the ads' part of the screen.
  if (MapSkip* skip = FindMapSkip(*this)) skip->SkipLevel();
}

// ---------------------------------------------------------------------------
// Options

void MainMenu::SetLanguage(const std::string& language) {
  for (Translation* t : scene().FindObjectsOfType<Translation>(true)) {
    t->currentlanguage = language;
    t->LoadLanguage();
  }
  Data::Instance().loadedlanguage = language;
  if (settingsdata) settingsdata->loadedlanguage = language;
  SaveSettingsSoon();
  UpdateOverallStatsDisplay();
  ShowChosenLanguage();
  for (ButtonMapLoader* b : scene().FindObjectsOfType<ButtonMapLoader>(true)) b->ShowName();
  // The preview's texts come from the menu's own tables.
  if (display3 && display3->activeSelf()) RefreshPreview();
}

void MainMenu::SetVolume(float volume) {
  Data& data = Data::Instance();
  if (data.soundon) engine().audio().mixer().SetFloat(kGameVolume, volume);
  data.soundvolume = volume;
  if (volumepercent) volumepercent->text = menu::VolumePercent(volume);
  if (settingsdata) settingsdata->soundvolume = volume;
  SaveSettingsSoon();
}

void MainMenu::MuteSound(bool soundon) {
  Data& data = Data::Instance();
  data.soundon = soundon;
  engine().audio().mixer().SetFloat(kGameVolume, soundon ? data.soundvolume : kSilence);
  if (settingsdata) settingsdata->soundon = soundon;
  SaveSettingsSoon();
  ShowMuteFaces();
}

void MainMenu::SetScreenShake(bool on) {
  Preferences prefs = Preferences::Load(services());
  prefs.screenShake = on;
  prefs.Save(services());
  screenShake = on;
  ShowScreenShake();
}

void MainMenu::ShowScreenShake() {
  if (!screenShakeButton) return;
  Highlight(screenShakeButton, screenShake);
  // The caption names its text, so that a change of language shows it too
  // (written here as well: a label of the closed dialog has not started).
  const char* id = screenShake ? "OPTIONS_ON" : "OPTIONS_OFF";
  if (Label* caption = menu_ui::CaptionOf(screenShakeButton)) {
    if (Translation* t = caption->gameObject()->GetComponent<Translation>()) t->TextId = id;
    if (auto text = Translation::TextFor(MenuTexts(), id, CurrentLanguage())) caption->text = *text;
  }
}

void MainMenu::SetButtonSize(float size) {
  Data::Instance().buttonsize = size;
  if (buttonsizepercent) buttonsizepercent->text = menu::ButtonSizePercent(size);
  if (settingsdata) settingsdata->buttonsize = size;
  SaveSettingsSoon();
}

void MainMenu::ShowMuteFaces() {
  const bool on = Data::Instance().soundon;
  Show(soundonbutton, on);
  Show(soundoffbutton, !on);
}

void MainMenu::ShowChosenLanguage() {
  const std::string& current = Data::Instance().loadedlanguage;
  for (auto& [name, button] : languageButtons)
    Highlight(button, name == current);
}

void MainMenu::Highlight(Button* b, bool chosen) const {
  if (b && b->targetGraphic) b->targetGraphic->color = chosen ? chosenTint : plainTint;
}

void MainMenu::SaveSettingsSoon() {
  if (saveDue_ || !settingsdata) return;
  saveDue_ = true;
  StartRoutine(SaveSettingsAtEndOfFrame());
}

Routine MainMenu::SaveSettingsAtEndOfFrame() {
  co_await EndOfFrame{};
  saveDue_ = false;
  if (settingsdata) settingsdata->SaveSettings(services());
}

// ---------------------------------------------------------------------------
// Statistics

void MainMenu::UpdateOverallStatsDisplay() {
  struct Line {
    Label* label;
    int value;
    int of;  // 0: no denominator shown
    float ratio;
    bool reversed;
  };
  const Line lines[] = {
      {display2Text1, stars, menu::kMaxStarsAmount, static_cast<float>(stars) / menu::kMaxStarsAmount, false},
      {display2Text2, totalMapsCompleted, menu::kMapActualAmount,
       static_cast<float>(totalMapsCompleted) / menu::kMapActualAmount, false},
      {display2Text3, totalMapsSolved, menu::kMapActualAmount,
       static_cast<float>(totalMapsSolved) / menu::kMapActualAmount, false},
      {display2Text4, totalMapsEdited, 0, static_cast<float>(totalMapsEdited) / menu::kMaxCustomMaps, true},
  };
  for (const Line& l : lines) {
    if (!l.label) continue;
    // Back to the translated caption first, so the figures are never added twice.
    if (auto* t = l.label->gameObject()->GetComponent<Translation>()) t->LoadLanguage();
    std::string figure = std::to_string(l.value);
    if (l.of) figure += '/' + std::to_string(l.of);
    l.label->text += figure;
    l.label->color = menu::kStatisticColours[static_cast<std::size_t>(menu::StatisticColourIndex(l.ratio, l.reversed))];
  }
}

// ---------------------------------------------------------------------------
// Lists and pages

void MainMenu::ShowPage(int page) {
  for (std::size_t p = 0; p < campaignPages.size(); ++p) Show(campaignPages[p], static_cast<int>(p) == page);
  if (campaignPageText) campaignPageText->text = menu::PageLabel(page);
}

void MainMenu::CycleCampaignMapPage(int increment) {
  const int pages = static_cast<int>(campaignPages.size());
  if (pages == 0) return;
  Show(campaignPages[static_cast<std::size_t>(currentCampaignPage)], false);
  currentCampaignPage = menu::WrapPage(currentCampaignPage, increment, pages);
  Data::Instance().campaignPage = currentCampaignPage;
  ShowPage(currentCampaignPage);
}

void MainMenu::SaveScroll(float value) {
  Data& data = Data::Instance();
  data.campaignScrollValue = value;
  data.customScrollValue = value;
}

void MainMenu::ShowCampaignList() { ShowList(true); }
void MainMenu::ShowCustomList() { ShowList(false); }

void MainMenu::ShowList(bool campaign) {
  if (middlePanels.size() > 3) {
    Show(middlePanels[2], campaign);
    Show(middlePanels[3], !campaign);
  }
  Highlight(campaignTab, campaign);
  Highlight(customTab, !campaign);
}

// ---------------------------------------------------------------------------
// Dialogs, Escape and leaving

bool MainMenu::dialogOpen() const { return dialogs && dialogs->activeSelf(); }

void MainMenu::OpenDialog(GameObject* dialog) {
  if (!dialogs || !dialog || animating) return;
  for (GameObject* d : {optionsPanel, creditsPanel, patchNotesPanel, deleteQuestion, skipMapConfirmation, pasteCodePanel})
    Show(d, d == dialog);
  dialogs->SetActive(true);
}

void MainMenu::CloseDialog() { Show(dialogs, false); }

void MainMenu::CloseApplication() { services().Quit(); }

void MainMenu::Update() {
  // While a dialog or the preview is open, Escape closes it; from the bare
  // menu it leaves the game. A widget with the keyboard focus takes Escape
  // to let the focus go; the menu has no text field or list that Escape
  // could be closing instead, so that press still closes what is open
  // (but never quits: leaving takes a press of its own).
  Input& in = input();
  const bool escape = in.GetKeyDown(Key::Escape);
  const bool closes = escape || in.KeyDownConsumed(Key::Escape);
  if (closes && dialogOpen()) CloseDialog();
  else if (closes && display3 && display3->activeSelf()) ClosePreview();
  else if (escape) CloseApplication();
  if (animating) StepLeaving();
}

void MainMenu::StartLeaving(int screen) {
  if (animating) return;
  animating = true;
  scenetoload = screen;
  rightPanelDone = leftPanelDone = middlePanelsDone = false;
  if (auto* rt = middlePanel ? middlePanel->GetComponent<RectTransform>() : nullptr) middlePanelHeight = rt->sizeDelta.y;
  CloseDialog();
  Show(loadingText ? loadingText->gameObject() : nullptr, true);
}

void MainMenu::StepLeaving() {
  auto rect = [](GameObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; };
  if (!rightPanelDone) {
    RectTransform* r = rect(rightPanel);
    if (!r || r->anchoredPosition.x > 1.5f * r->sizeDelta.x) rightPanelDone = true;
    else r->anchoredPosition.x += SPEED;
  }
  if (!leftPanelDone) {
    RectTransform* r = rect(leftPanel);
    if (!r || r->anchoredPosition.x < -1.5f * r->sizeDelta.x) leftPanelDone = true;
    else r->anchoredPosition.x -= SPEED;
  }
  if (!middlePanelsDone) {
    RectTransform* first = middlePanels.empty() ? nullptr : rect(middlePanels[0]);
    if (!first || first->anchoredPosition.y < -1.05f * middlePanelHeight) {
      middlePanelsDone = true;
    } else {
      for (GameObject* p : middlePanels)
        if (RectTransform* r = rect(p)) r->anchoredPosition.y -= SPEED;
    }
  }
  if (rightPanelDone && leftPanelDone && middlePanelsDone) {
    animating = false;
    engine().OpenScreen(scenetoload);
  }
}

}  // namespace gb
