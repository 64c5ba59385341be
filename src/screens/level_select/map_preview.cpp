// The level select's half of MainMenu: a first tap on a map button shows
// the map's information, a second tap on the same button plays it; the
// new-map button and "Edit map" open the map editor; "Delete map" removes a
// custom map after asking.

#include <algorithm>
#include <array>
#include <string>

#include "data/campaign_data.hpp"
#include "data/custom_map_numbers.hpp"
#include "data/data.hpp"
#include "engine/game_object.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/custom_map_store.hpp"
#include "screens/level_select/level_select_screen.hpp"
#include "screens/level_select/map_thumbnail.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

using Pair = std::array<const char*, 2>;  // English, Portuguese

// The preview's own texts.
constexpr Pair DISPLAY3_TITLE{"Map info - ", "Informação do mapa - "};
constexpr Pair DISPLAY3_TEXT1{"Name: ", "Nome: "};
constexpr Pair DISPLAY3_TEXT2{"Author: ", "Autor: "};
constexpr Pair DISPLAY3_TEXT3{"Difficulty: ", "Dificuldade: "};
constexpr Pair DISPLAY3_TEXT4{"Required stars: ", "Estrelas necessárias: "};
constexpr Pair DISPLAY3_TEXT5{"This is a custom map.", "Esse é um mapa personalizado."};
constexpr Pair DISPLAY3_TEXT6{"Best record: ", "Melhor recorde: "};
constexpr std::array<Pair, 5> MAP_DIFFICULTIES{{
    {"Difficulty 1 - Very easy", "Dificuldade 1 - Muito fácil"},
    {"Difficulty 2 - Easy", "Dificuldade 2 - Fácil"},
    {"Difficulty 3 - Medium", "Dificuldade 3 - Médio"},
    {"Difficulty 4 - Hard", "Dificuldade 4 - Difícil"},
    {"Difficulty 5 - Very hard", "Dificuldade 5 - Muito difícil"},
}};
constexpr std::array<Color, 5> kDifficultyColours{
    {{0.25f, 1, 0.25f, 1}, {0, 1, 1, 1}, Color::Yellow(), {0.8f, 0.2f, 0.7f, 1}, {1, 0, 0, 1}}};

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void MainMenu::PreviewMap(int mapID, bool isCampaignMap) {
  // The menu is already on its way to a map: a tap now changes nothing.
  if (animating) return;
  Data& data = Data::Instance();
  if (mapID < 1) {
    // The new-map button: a fresh custom map in the editor, under a number
    // no file has (a gap left by a removed file is filled first).
    data.loadedCustomMapID = NewCustomMapNumber(services());
    data.loadedCampaignMapID = 0;
    OpenMapEditor();
    return;
  }
  const bool firstTap = isCampaignMap ? mapID != data.loadedCampaignMapID || data.loadedCustomMapID != 0
                                      : mapID != data.loadedCustomMapID || data.loadedCampaignMapID != 0;
  if (!firstTap) {
    PlayLevel();
    return;
  }
  data.loadedCampaignMapID = isCampaignMap ? mapID : 0;
  data.loadedCustomMapID = isCampaignMap ? 0 : mapID;
  Show(playCampaignField, isCampaignMap);
  Show(playCustomField, !isCampaignMap);
  Show(skipMapConfirmation, false);
  Show(display2, false);
  Show(display3, true);
  RefreshPreview();
  MarkSelected(mapID, isCampaignMap);
  if (isCampaignMap && skipButton) {
    const bool done = CampaignFlag(completedCampaign, mapID) || CampaignFlag(solvedCampaign, mapID);
    skipButton->interactable = !done;
    if (GameObject* mark = skipButton->gameObject()->GetChild(1)) mark->SetActive(done);
  }
}

void MainMenu::RefreshPreview() {
  const Data& data = Data::Instance();
  if (data.loadedCampaignMapID > 0) {
    // A campaign map's record is in the progress file.
    const int id = data.loadedCampaignMapID;
    const auto i = static_cast<std::size_t>(id);
    const bool known = campaigndata && i < campaigndata->mapMovementRecords.size() &&
                       i < campaigndata->mapShotsRecords.size() && i < campaigndata->mapRecordsPlayerNames.size();
    const std::optional<std::string> name = known ? campaigndata->mapRecordsPlayerNames[i] : std::nullopt;
    FillInformationPanel(id, true, known ? campaigndata->mapMovementRecords[i] : 0,
                         known ? campaigndata->mapShotsRecords[i] : 0, name.value_or(std::string()));
    ShowMapPicture(Map(id, true), true);
  } else if (data.loadedCustomMapID > 0) {
    // A custom map carries its own.
    const MapSummary& m = Map(data.loadedCustomMapID, false);
    FillInformationPanel(data.loadedCustomMapID, false, m.recordMoves, m.recordShots, m.recordName);
    ShowMapPicture(m, false);
  }
}

void MainMenu::ShowMapPicture(const MapSummary& map, bool campaign) {
  if (!mapPicture) return;
  auto* rt = mapPicture->GetComponent<RectTransform>();
  auto* image = mapPicture->GetComponent<Image>();
  const auto* column = rightPanel ? rightPanel->GetComponent<RectTransform>() : nullptr;
  if (!rt || !image || !column) return;
  const float below = 24 + (campaign ? LevelSelectWidgets::kCampaignFieldHeight : LevelSelectWidgets::kCustomFieldHeight);
  const float above = 24 + LevelSelectWidgets::kInformationHeight;
  rt->SetStretch(12, below, 12, above);
  // Too little room for the board to read: no picture.
  const bool room = column->sizeDelta.y - above - below >= 90;
  mapPicture->SetActive(room);
  if (!room) return;
  Assets& a = assets();
  SpriteAsset picture = PaintThumbnail(map);
  if (SpriteId id = a.FindSprite(picture.name)) a.ReplaceSprite(id, std::move(picture));
  else a.AddSprite(std::move(picture));
  image->sprite = a.FindSprite("menu/map-picture");
}

void MainMenu::MarkSelected(int mapID, bool campaign) {
  for (ButtonMapLoader* b : scene().FindObjectsOfType<ButtonMapLoader>(true))
    b->Select(b->mapID == mapID && b->campaignMap == campaign && mapID > 0);
}

void MainMenu::FillInformationPanel(int mapID, bool campaign, int moves, int shots, const std::string& player) {
  const std::size_t lang = static_cast<std::size_t>(Language::TextIndexOf(Data::Instance().loadedlanguage));
  const MapSummary& m = Map(mapID, campaign);
  const int difficulty = std::clamp(m.difficulty, 0, 4);
  if (display3Title) display3Title->text = DISPLAY3_TITLE[lang] + std::to_string(mapID);
  if (display3Text1) display3Text1->text = DISPLAY3_TEXT1[lang] + m.name[lang];
  if (display3Text2) display3Text2->text = DISPLAY3_TEXT2[lang] + m.author;
  if (display3Text3) {
    display3Text3->text = std::string(DISPLAY3_TEXT3[lang]) + MAP_DIFFICULTIES[static_cast<std::size_t>(difficulty)][lang];
    display3Text3->color = kDifficultyColours[static_cast<std::size_t>(difficulty)];
  }
  if (display3Text4) {
    // No record yet (none is 0 moves with 0 shots) reads as a dash.
    const bool none = moves == 0 && shots == 0;
    display3Text4->text = DISPLAY3_TEXT6[lang] +
                          (none ? std::string("-") : std::to_string(moves) + "/" + std::to_string(shots) + " - " + player);
  }
  if (display3Text5) {
    const int page = PageOfMap(mapID);
    display3Text5->text = !campaign ? std::string(DISPLAY3_TEXT5[lang])
                                    : DISPLAY3_TEXT4[lang] + std::to_string(page < 0 ? 0 : NecessaryStars(page));
  }
}

void MainMenu::ClosePreview() {
  Data& data = Data::Instance();
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = 0;
  Show(display3, false);
  Show(playCampaignField, false);
  Show(playCustomField, false);
  Show(skipMapConfirmation, false);
  Show(mapPicture, false);
  Show(display2, true);
  MarkSelected(0, false);
}

void MainMenu::PlayLevel() { StartLeaving(2); }

void MainMenu::OpenMapEditor() {
  if (animating) return;
  Data& data = Data::Instance();
  if (data.loadedCustomMapID < 1) {
    data.loadedCustomMapID = NewCustomMapNumber(services());
    data.loadedCampaignMapID = 0;
  }
  StartLeaving(1);
}

void MainMenu::AskDeleteMap() {
  const int id = Data::Instance().loadedCustomMapID;
  if (id < 1) return;
  if (deleteMapName) {
    const std::size_t lang = static_cast<std::size_t>(Language::TextIndexOf(Data::Instance().loadedlanguage));
    deleteMapName->text = std::to_string(id) + " - " + Map(id, false).name[lang];
  }
  OpenDialog(deleteQuestion);
}

void MainMenu::DeleteMap() {
  Data& data = Data::Instance();
  const int id = data.loadedCustomMapID;
  CloseDialog();
  if (id < 1) return;
  std::string why;
  if (!DeleteCustomMap(services(), id, &why)) log().Error("Custom map " + std::to_string(id) + " was not deleted: " + why);
  // The menu starts again on the custom list, where the player was: every
  // count, mark and number follows the files as they now are.
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = std::max(1, id - 1);
  engine().OpenScreen(0);
}

}  // namespace gb
