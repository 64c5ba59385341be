// The editor's exits: saving after the checks, stepping to another map,
// leaving, and the test play of the map in the level player.

#include <algorithm>
#include <string>

#include "data/campaign_data.hpp"
#include "data/campaign_sources.hpp"
#include "data/codes.hpp"
#include "data/custom_map_numbers.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "data/save_system.hpp"
#include "data/screen_numbers.hpp"
#include "data/share_code.hpp"
#include "data/text_limits.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"
#include "outcome/menu_exit.hpp"
#include "screens/common/extra_texts.hpp"
#include "screens/editor/editor_art.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/map_editor.hpp"

namespace gb {

namespace {

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

std::string TextOf(const InputField* f, const std::string& otherwise) { return f ? f->text() : otherwise; }

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Saving

void MapEditor::RebuildTurretArrays(const std::function<bool(int)>& keep) {
  // The arrays hand their entries out in cell order, as the level player
  // and BuildMap take them.
  std::sort(turretInfoList.begin(), turretInfoList.end(),
            [](const TurretInformation& a, const TurretInformation& b) { return a.turretPositionIndex < b.turretPositionIndex; });
  mapdata->turretInfo1.clear();
  mapdata->turretInfo2.clear();
  mapdata->turretInfo3.clear();
  mapdata->turretInfo4.clear();
  for (const TurretInformation& t : turretInfoList) {
    if (keep && !keep(t.turretPositionIndex)) continue;
    mapdata->turretInfo1.push_back(static_cast<int>(t.turretModules.x));
    mapdata->turretInfo2.push_back(static_cast<int>(t.turretModules.y));
    mapdata->turretInfo3.push_back(static_cast<int>(t.turretModules.z));
    mapdata->turretInfo4.push_back(static_cast<int>(t.turretModules.w));
  }
}

int MapEditor::CheckResult() const {
  bool player = false, goal = false;
  for (int t : mapdata->tanks) {
    player = player || tank::IsPlayer(t);
    goal = goal || t == tank::kEnemyTank || t == tank::kBeacon || t == tank::kEnemyBot || t == tank::kBeaconOther ||
           t == tank::kPlayerBeacon;
    if (player && goal) break;
  }
  return !player ? 1 : !goal ? 2 : 0;
}

bool MapEditor::SaveMap() {
  if (!mapdata) return false;
  Data& data = Data::Instance();
  const auto lang = static_cast<std::size_t>(LanguageIndex());
  // 1. The save result takes the place of the other panels.
  placingEnabled = false;
  Show(mapConfigurationPanel, false);
  Show(mapSaveConfirmation, true);
  Show(mapCloseConfirmation, false);
  Show(turretConfigurationPanel, false);
  if (saveDetail) saveDetail->text.clear();
  // 2. The turret arrays from the list, by cell index.
  RebuildTurretArrays();
  // 3, 4. A map that cannot be played is not written.
  const int check = CheckResult();
  if (check != 0) {
    if (checkmap)
      checkmap->text = check == 1 ? editor_text::EDITOR_NOPLAYERTANK[lang] : editor_text::EDITOR_NOVICTORYCONDITION[lang];
    return false;
  }
  // 5. "Map saved!" once the map is kept (below).
  if (checkmap) checkmap->text.clear();
  // 6. The texts.
  TakeTexts(*mapdata);
  // 7. An edited map has no results yet.
  mapdata->completed = false;
  mapdata->mapsolved = false;
  mapdata->mapRecordMovement = 0;
  mapdata->mapRecordShoots = 0;
  mapdata->mapRecordPlayerName.clear();
  // 8. An edited campaign map counts as new.
  if (isDevMode && isCampaignMap && campaigndata && forcedMapID >= 1) {
    if (forcedMapID >= campaigndata->mapAmount) campaigndata->mapAmount = forcedMapID + 1;
    campaigndata->FitArrays();
    campaigndata->completedLevels[static_cast<std::size_t>(forcedMapID)] = false;
    campaigndata->solvedLevels[static_cast<std::size_t>(forcedMapID)] = false;
  }
  // 9.
  if (campaigndata) campaigndata->SaveCampaign(services());
  // 10. A write that fails is told, and the map stays unsaved.
  if (!WriteMap()) {
    if (checkmap) checkmap->text = editor_text::NotWritten(static_cast<int>(lang));
    mapsaved = false;
    return false;
  }
  mapsaved = true;
  if (checkmap)
    services().WhenStored([label = checkmap, lang] { label->text = editor_text::EDITOR_MAPSAVED[lang]; });
  // 11. Offered as the author of the next fresh map.
  data.lastAuthorName = TextOf(mapAuthor, mapdata->mapauthor);
  return true;
}

void MapEditor::TakeTexts(MapData& map) const {
  // Both languages where both are edited, else one name and one hint for both.
  if (isDevMode) {
    map.MAP_NAME = {forcedMapName[0], forcedMapName[1]};
    map.mapauthor = forcedAuthorName;
    map.MAP_HINT = {forcedMapHint[0], forcedMapHint[1]};
    map.campaignmap = isCampaignMap;
    if (forcedMapID >= 1) map.mapID = forcedMapID;
  } else if (bothLanguages()) {
    map.MAP_NAME = {forcedMapName[0], forcedMapName[1]};
    map.mapauthor = TextOf(mapAuthor, map.mapauthor);
    map.MAP_HINT = {forcedMapHint[0], forcedMapHint[1]};
  } else {
    map.mapauthor = TextOf(mapAuthor, map.mapauthor);
    const std::string name = TextOf(mapName, map.MAP_NAME[0]), hint = TextOf(mapHint, map.MAP_HINT[0]);
    map.MAP_NAME = {name, name};
    map.MAP_HINT = {hint, hint};
  }
  map.mapauthor = LimitMapText(map.mapauthor, kMapAuthorLimit);
  for (std::string& t : map.MAP_NAME) t = LimitMapText(t, kMapNameLimit);
  for (std::string& t : map.MAP_HINT) t = LimitMapText(t, kMapHintLimit);
}

std::string MapEditor::ShareCodeOfMap() {
  if (!mapdata) return std::string();
  // The map as it stands on the screen, saved or not, as a map of no one's
  // progress: the player it goes to starts it fresh.
  MapData copy;
  MapAsItStands(copy);
  copy.campaignmap = false;
  copy.completed = false;
  copy.mapsolved = false;
  copy.mapRecordMovement = 0;
  copy.mapRecordShoots = 0;
  copy.mapRecordPlayerName.clear();
  return ShareCode::Make(MapFormat(copy));
}

int MapEditor::MapAsItStands(MapData& out) {
  if (!mapdata) return 1;
  RebuildTurretArrays();
  out = *mapdata;
  TakeTexts(out);
  return CheckResult();
}

void MapEditor::CopyCode() {
  const std::string code = ShareCodeOfMap();
  if (code.empty()) return;
  input().clipboard = code;
  ShowNotice(ExtraText("SHARE_COPIED"));
}

bool MapEditor::WriteMap() {
  AppServices& s = services();
  const int lang = LanguageIndex();
  if (!mapFile.empty()) {
    // The copy the level player's test play reads, then the file itself, in
    // the form it came in.
    MapData copy = *mapdata;
    copy.mapID = readNumber_;
    copy.campaignmap = false;
    if (!SaveSystem::SaveMapData(s, copy)) return false;
    const MapFormat f(*mapdata);
    std::vector<uint8_t> bytes;
    if (EndsWith(mapFile, ".gsv")) {
      bytes = f.Encode();
    } else {
      const std::string text = MapText::Format(f);
      bytes.assign(text.begin(), text.end());
    }
    if (!s.files().WriteAtomic(mapFile, bytes)) {
      log().Error("Could not write " + mapFile + ".");
      return false;
    }
    if (saveDetail) saveDetail->text = editor_text::SavedToFile(mapFile, lang);
    return true;
  }
  if (!SaveSystem::SaveMapData(s, *mapdata)) return false;
  if (isDevMode && isCampaignMap && !campaignSources.empty()) {
    // The source the next build compiles, and its stored line marked as
    // found before this edit.
    std::string why;
    if (!campaign_sources::WriteMapSource(s.files(), campaignSources, MapFormat(*mapdata), &why)) {
      log().Error("The campaign source was not written: " + why + ".");
      return false;
    }
    const campaign_sources::Mark mark = campaign_sources::MarkLineStale(s.files(), campaignSources, mapdata->mapID, &why);
    if (mark == campaign_sources::Mark::Failed) log().Error("The stored line was not marked stale: " + why + ".");
    const std::string note =
        editor_text::CampaignSourceWritten(mapdata->mapID, mark != campaign_sources::Mark::NoLine, lang);
    log().Info(note);
    if (saveDetail) saveDetail->text = note;
  }
  return true;
}

void MapEditor::CloseSaveResult() { Show(mapSaveConfirmation, false); }

// ---------------------------------------------------------------------------
// Stepping

void MapEditor::LoadNewMap(int increment) {
  if (!mapdata) return;
  Data& data = Data::Instance();
  // 1. Unsaved changes: ask first.
  if (!mapsaved && !skipCheck) {
    lastLoadIncrement = increment;
    placingEnabled = false;
    Show(mapCloseConfirmation, true);
    return;
  }
  // 2. Which map. A step that leaves the numbers loads nothing, and the map
  // on the screen stays, changes and all.
  bool loaded = false;
  if (isDevMode && isCampaignMap) {
    const int target = data.loadedCampaignMapID + increment;
    if (data.loadedCampaignMapID >= 1 && target >= 1) {
      data.loadedCampaignMapID = target;
      ReadMap(target, true);
      loaded = true;
    }
  } else if (mapFile.empty()) {
    // The maps on file, and one fresh map: the lowest number without a file.
    // Other numbers without a file are stepped over, so that no new map
    // takes a number above a gap.
    const int fresh = NewCustomMapNumber(services());
    const int last = std::max(fresh, HighestCustomMapNumber(services()));
    const int way = increment > 0 ? 1 : -1;
    int target = data.loadedCustomMapID + increment;
    auto onFile = [&](int n) { return services().files().Exists(SaveSystem::MapReadPath(services(), n, false)); };
    while (increment != 0 && target >= 1 && target <= last && target != fresh && !onFile(target)) target += way;
    if (target >= 1 && target <= last) {
      data.loadedCustomMapID = target;
      readNumber_ = target;
      ReadMap(target, false);
      mapdata->mapID = target;
      mapdata->campaignmap = false;
      loaded = true;
    }
  } else if (increment == 0) {
    // A map file has no neighbours; it can only be read again.
    ReadMap(readNumber_, false);
    loaded = true;
  }
  // 3.
  if (!loaded) {
    skipCheck = false;
    return;
  }
  // 4, 5. The old board goes.
  DestroyTurrets();
  oldX = mapdata->sizeX;
  oldY = mapdata->sizeY;
  ClearLayers();
  // 6, 7. The widgets show the map read.
  FillWidgets();
  if (bothLanguages()) CopyTextsIntoForced();
  if (isDevMode) forcedMapID += increment;
  // 8.
  BuildMap();
  mapsaved = true;
  skipCheck = false;
}

// ---------------------------------------------------------------------------
// Leaving

void MapEditor::QuitEditor() {
  if (mapsaved || skipCheck) {
    LeaveEditor();
    return;
  }
  lastLoadIncrement = 0;
  placingEnabled = false;
  Show(mapCloseConfirmation, true);
}

void MapEditor::AllowSkipCheck(bool allow) {
  skipCheck = allow;
  if (!allow) {
    Show(mapCloseConfirmation, false);
    return;
  }
  Show(mapCloseConfirmation, false);
  if (lastLoadIncrement != 0)
    LoadNewMap(lastLoadIncrement);
  else
    QuitEditor();
}

void MapEditor::LeaveEditor() {
  // Through the screen's interstitial step, which may show an ad first.
  ReturnToMenu(*this);
}

// ---------------------------------------------------------------------------
// Test play

bool MapEditor::TestMap() {
  if (!mapdata) return false;
  Data& data = Data::Instance();
  RebuildTurretArrays();
  const bool onFile = services().files().Exists(
      SaveSystem::MapReadPath(services(), isDevMode && isCampaignMap ? forcedMapID : readNumber_, isDevMode && isCampaignMap));
  // A map that fails the checks shows why, as saving it would; one with
  // changes is saved first. A map already saved as it is stays untouched,
  // records and all.
  if (CheckResult() != 0 || !mapsaved || !onFile) {
    if (!SaveMap()) return false;
  }
  EditorSession& e = data.editor;
  e.restore = true;
  e.palette = selectedPalette;
  e.tile = selectedTile;
  e.turretModules = currentTurretModules;
  e.showWalls = wallsShown;
  e.showBlocks = blocksShown;
  e.showTanks = tanksShown;
  e.showGrid = gridShown;
  data.testPlay = true;
  if (isDevMode && isCampaignMap) {
    data.loadedCampaignMapID = forcedMapID;
    data.loadedCustomMapID = 0;
  } else {
    data.loadedCampaignMapID = 0;
    data.loadedCustomMapID = readNumber_;
  }
  engine().OpenScreen(kLevelPlayerScreen);
  return true;
}

void MapEditor::RestoreAfterTest() {
  EditorSession& e = Data::Instance().editor;
  e.restore = false;
  if (e.palette >= 0 && e.palette < 4) SelectPalette(e.palette);
  if (e.tile >= 0 && e.tile < kPaletteCodes[static_cast<std::size_t>(selectedPalette)]) SelectTile(e.tile);
  currentTurretModules = e.turretModules;
  ShowTurretPreview();
  ShowWalls(e.showWalls);
  ShowBlocks(e.showBlocks);
  ShowTanks(e.showTanks);
  ShowGrid(e.showGrid);
  if (wallsToggle) wallsToggle->SetIsOn(e.showWalls, false);
  if (blocksToggle) blocksToggle->SetIsOn(e.showBlocks, false);
  if (tanksToggle) tanksToggle->SetIsOn(e.showTanks, false);
  if (gridToggle) gridToggle->SetIsOn(e.showGrid, false);
}

}  // namespace gb
