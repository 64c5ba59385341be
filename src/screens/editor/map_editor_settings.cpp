// The editor's settings: the widgets filled from the record, the map's size
// and properties, the turret module vector and its preview, the dimming of
// the layers, the notices.

#include <algorithm>
#include <charconv>
#include <string>

#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/text_limits.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/engine.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"
#include "i18n/translation.hpp"
#include "rules/turret_module_set.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/map_check.hpp"
#include "screens/editor/map_editor.hpp"

namespace gb {

namespace {

using editor_text::Field;

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// A field shows `text` from its start (the caret would scroll a long one to its end).
void Put(InputField* f, const std::string& text) {
  if (!f) return;
  f->SetText(text, false);
  if (!f->editing()) f->SetCaret(0, false);
}

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string VectorText(Vec4 v) {
  auto f = [](float c) { return std::to_string(static_cast<int>(c)) + ".0"; };
  return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ", " + f(v.w) + ")";
}

}  // namespace

std::string MapEditor::MapCaption() const {
  if (!mapFile.empty()) {
    const auto slash = mapFile.find_last_of('/');
    return slash == std::string::npos ? mapFile : mapFile.substr(slash + 1);
  }
  return editor_text::EDITOR_CURRENTMAP[static_cast<std::size_t>(LanguageIndex())] + std::to_string(mapdata->mapID);
}

void MapEditor::FillWidgets() {
  if (mapDifficulties) mapDifficulties->SetValue(std::clamp(mapdata->difficulty, 0, 4), false);
  if (mapNumberText) mapNumberText->text = MapCaption();
  if (mapKindText) {
    const char* kind = !mapFile.empty() ? "EDITOR_FILE" : isCampaignMap && isDevMode ? "EDITOR_CAMPAIGN" : "EDITOR_CUSTOM";
    mapKindText->text = Translation::TextFor(editor_text::Labels(), kind, currentLanguage).value_or("");
  }
  Put(mapSizeX, std::to_string(mapdata->sizeX));
  Put(mapSizeY, std::to_string(mapdata->sizeY));
  Put(startingGas, std::to_string(mapdata->startinggas));
  Put(startingEnergy, std::to_string(mapdata->startingenergy));
  Put(maxGas, std::to_string(mapdata->maxgas));
  Put(maxEnergy, std::to_string(mapdata->maxenergy));
  Put(mapName, mapdata->MAP_NAME[0]);
  // A fresh map offers the author of the last map saved in this run.
  const std::string& last = Data::Instance().lastAuthorName;
  Put(mapAuthor, !isDevMode && mapdata->mapauthor == "-" ? last : mapdata->mapauthor);
  Put(mapHint, mapdata->MAP_HINT[0]);
  Put(mapNamePortuguese, mapdata->MAP_NAME[1]);
  Put(mapHintPortuguese, mapdata->MAP_HINT[1]);
  if (infiniteGas) infiniteGas->SetIsOn(mapdata->infinitegas, false);
  if (infiniteEnergy) infiniteEnergy->SetIsOn(mapdata->infiniteenergy, false);
}

// ---------------------------------------------------------------------------
// Size

bool MapEditor::ParseField(InputField* field, int kept, int fieldIndex, int& out) {
  const std::string typed = field ? Trimmed(field->text()) : std::string();
  long long n = 0;
  const char* begin = typed.data();
  const char* end = begin + typed.size();
  const auto [at, ec] = std::from_chars(begin, end, n);
  if (typed.empty() || ec != std::errc() || at != end || n < INT32_MIN || n > INT32_MAX) {
    log().Error("\"" + typed + "\" is not a whole number; the map keeps " + std::to_string(kept) + ".");
    ShowNotice(editor_text::NotWholeNumber(static_cast<Field>(fieldIndex), typed, kept, LanguageIndex()));
    // The field shows the value in force again, so what it shows is what the map holds.
    Put(field, std::to_string(kept));
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

void MapEditor::SetMapSizeX() { SetMapSize(false); }
void MapEditor::SetMapSizeY() { SetMapSize(true); }

void MapEditor::SetMapSize(bool height) {
  InputField* field = height ? mapSizeY : mapSizeX;
  const Field which = height ? Field::Height : Field::Width;
  int n = 0;
  if (!mapdata || !ParseField(field, height ? mapdata->sizeY : mapdata->sizeX, static_cast<int>(which), n)) return;
  if (n < 10 || n > 24) ShowNotice(editor_text::SizeClamped(which, std::clamp(n, 10, 24), LanguageIndex()));
  n = std::clamp(n, 10, 24);
  Put(field, std::to_string(n));
  oldX = mapdata->sizeX;
  oldY = mapdata->sizeY;
  (height ? mapdata->sizeY : mapdata->sizeX) = n;
  ResizeMap();
}

void MapEditor::ResizeMap() {
  // 1. A resize to the size the map has changes nothing.
  if (oldX == mapdata->sizeX && oldY == mapdata->sizeY) return;
  // 2.
  mapsaved = false;
  const bool hadPlayer = std::any_of(mapdata->tanks.begin(), mapdata->tanks.end(), tank::IsPlayer);
  // 3, 4. The old arrays held aside, new ones of the new size.
  const std::vector<int> grounds = std::move(mapdata->grounds), walls = std::move(mapdata->walls),
                         blocks = std::move(mapdata->blocks), tanks = std::move(mapdata->tanks);
  const auto cells = static_cast<std::size_t>(mapdata->sizeX * mapdata->sizeY);
  mapdata->grounds.assign(cells, 0);
  mapdata->walls.assign(cells, 0);
  mapdata->blocks.assign(cells, 0);
  mapdata->tanks.assign(cells, 0);
  // 5. The turrets that stay, in cell order, with their own module vectors.
  for (const TurretInformation& t : turretInfoList)
    log().Info("turretPositionIndex: " + std::to_string(t.turretPositionIndex) +
               "\nturretModules: " + VectorText(t.turretModules));
  const int W = mapdata->sizeX, H = mapdata->sizeY, oldW = oldX;
  RebuildTurretArrays([W, H, oldW](int p) { return oldW > 0 && p % oldW < W && p / oldW < H; });
  // 6. The turret objects go; BuildMap makes those that stay again.
  DestroyTurrets();
  // 7. The content stays at the same (x, y): new columns and rows are empty desert.
  for (int y = 0; y < mapdata->sizeY; ++y)
    for (int x = 0; x < mapdata->sizeX; ++x) {
      if (x >= oldX || y >= oldY) continue;
      const auto to = static_cast<std::size_t>(x + mapdata->sizeX * y), from = static_cast<std::size_t>(x + oldX * y);
      mapdata->grounds[to] = grounds[from];
      mapdata->walls[to] = walls[from];
      mapdata->blocks[to] = blocks[from];
      mapdata->tanks[to] = tanks[from];
    }
  // 8, 9.
  oldX = mapdata->sizeX;
  oldY = mapdata->sizeY;
  ClearLayers();
  BuildMap();
  if (hadPlayer && !std::any_of(mapdata->tanks.begin(), mapdata->tanks.end(), tank::IsPlayer))
    ShowNotice(editor_text::TankCutOff(LanguageIndex()));
}

// ---------------------------------------------------------------------------
// Properties

void MapEditor::NumericFieldEdited(int which) {
  if (!mapdata) return;
  const int current[] = {mapdata->startinggas, mapdata->startingenergy, mapdata->maxgas, mapdata->maxenergy};
  InputField* fields[] = {startingGas, startingEnergy, maxGas, maxEnergy};
  if (which < 1 || which > 4) return;
  // Leaving a field without changing it changes nothing.
  InputField* f = fields[which - 1];
  if (f && Trimmed(f->text()) == std::to_string(current[which - 1])) return;
  SetMapProperty(which);
}

void MapEditor::SetMapProperty(int which) {
  if (!mapdata) return;
  mapsaved = false;
  switch (which) {
    case 1:
    case 2:
    case 3:
    case 4: {
      int* targets[] = {&mapdata->startinggas, &mapdata->startingenergy, &mapdata->maxgas, &mapdata->maxenergy};
      InputField* fields[] = {startingGas, startingEnergy, maxGas, maxEnergy};
      int& target = *targets[which - 1];
      InputField* field = fields[which - 1];
      const auto f = static_cast<int>(Field::StartingGas) + which - 1;
      int n = 0;
      if (!ParseField(field, target, f, n)) return;
      if (n < 0) {
        // No negative amounts: the field shows the 0 that is stored.
        n = 0;
        ShowNotice(editor_text::NoNegatives(static_cast<Field>(f), LanguageIndex()));
      }
      Put(field, std::to_string(n));
      target = n;
      break;
    }
    case 5:
    case 6:
    case 7: {
      InputField* field = which == 5 ? mapName : which == 6 ? mapAuthor : mapHint;
      if (!field) return;
      const int limit = which == 5 ? kMapNameLimit : which == 6 ? kMapAuthorLimit : kMapHintLimit;
      const std::string text = LimitMapText(field->text(), limit);
      if (text != field->text()) Put(field, text);
      if (which == 5) mapdata->MAP_NAME[0] = text;
      if (which == 6) mapdata->mapauthor = text;
      if (which == 7) mapdata->MAP_HINT[0] = text;
      if (bothLanguages()) {
        if (which == 5) forcedMapName[0] = text;
        if (which == 6) forcedAuthorName = text;
        if (which == 7) forcedMapHint[0] = text;
      }
      break;
    }
    case 8:
      if (infiniteGas) mapdata->infinitegas = infiniteGas->isOn;
      break;
    case 9:
      if (infiniteEnergy) mapdata->infiniteenergy = infiniteEnergy->isOn;
      break;
    case 10:
      if (mapDifficulties) mapdata->difficulty = std::clamp(mapDifficulties->value(), 0, 4);
      break;
    default:
      break;
  }
}

void MapEditor::SetPortugueseText(bool hint) {
  InputField* field = hint ? mapHintPortuguese : mapNamePortuguese;
  if (!mapdata || !field) return;
  mapsaved = false;
  const std::string text = LimitMapText(field->text(), hint ? kMapHintLimit : kMapNameLimit);
  if (text != field->text()) Put(field, text);
  (hint ? mapdata->MAP_HINT[1] : mapdata->MAP_NAME[1]) = text;
  (hint ? forcedMapHint[1] : forcedMapName[1]) = text;
}

// ---------------------------------------------------------------------------
// Turrets

void MapEditor::ConfigureTurret(int module) {
  const Vec4 before = currentTurretModules;
  float* sides[] = {&currentTurretModules.x, &currentTurretModules.y, &currentTurretModules.z, &currentTurretModules.w};
  if (module < 0 || module > 3) return;
  float& side = *sides[module];
  side = side == module::kNone ? module::kCannon : side == module::kCannon ? module::kArmor : module::kNone;
  // A turret without a cannon is no turret: the change is refused.
  const Vec4 v = currentTurretModules;
  if (v.x != 1 && v.y != 1 && v.z != 1 && v.w != 1) {
    currentTurretModules = before;
    return;
  }
  ShowTurretPreview();
}

void MapEditor::ShowTurretPreview() {
  const Vec4 v = currentTurretModules;
  TurretModuleSet::ShowEditorModules(TurretModules, v);
  // The preview shows the side of the turret about to be painted (neutral
  // until one is chosen); the armour pictures come turned already.
  std::size_t side = 0;
  if (selectedPalette == 3 && tank::IsTurret(selectedTile)) side = static_cast<std::size_t>(selectedTile - tank::kNeutralTurret);
  if (side < turretBases.size() && TurretConfigurationBase)
    if (auto* img = TurretConfigurationBase->GetComponent<Image>()) img->sprite = turretBases[side];
  const int armour = TurretModuleSet::ArmorIndex(v);
  for (std::size_t i = 0; i < TurretModules.size() && i < 8; ++i) {
    auto* img = TurretModules[i] ? TurretModules[i]->GetComponent<Image>() : nullptr;
    if (!img) continue;
    if (i < 4 && side < turretCannons.size()) img->sprite = turretCannons[side][i];
    if (i >= 4 && side < turretArmour.size() && armour >= 0 && static_cast<std::size_t>(armour) < turretArmour[side].size())
      img->sprite = turretArmour[side][static_cast<std::size_t>(armour)];
  }
  const float m[4] = {v.x, v.y, v.z, v.w};
  int cannons = 0, armor = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    cannons += m[i] == module::kCannon;
    armor += m[i] == module::kArmor;
    if (i < turretSideCaptions.size() && turretSideCaptions[i]) {
      const int kind = m[i] == module::kCannon ? 1 : m[i] == module::kArmor ? 2 : 0;
      static const char* const kArrows[4] = {"\u25B2 ", "\u25B6 ", "\u25BC ", "\u25C0 "};  // up, right, down, left
      turretSideCaptions[i]->text =
          kArrows[i] +
          Translation::TextFor(editor_text::Labels(), "EDITOR_MODULE" + std::to_string(kind), currentLanguage).value_or("");
    }
  }
  if (cannonCount) cannonCount->text = Language::Text("EDITOR_INPUTCANNON", LanguageIndex()) + " " + std::to_string(cannons);
  if (armorCount) armorCount->text = Language::Text("EDITOR_INPUTARMOR", LanguageIndex()) + " " + std::to_string(armor);
}

// ---------------------------------------------------------------------------
// Dimming: the ground under walls, blocks and tanks shows through.

namespace {
void Dim(TileLayer* layer, bool show) {
  if (layer) layer->color = {1, 1, 1, show ? 1.f : 0.4f};
}
}  // namespace

void MapEditor::ShowWalls(bool show) {
  wallsShown = show;
  Dim(tilemaps[1], show);
}

void MapEditor::ShowBlocks(bool show) {
  blocksShown = show;
  Dim(tilemaps[2], show);
}

void MapEditor::ShowTanks(bool show) {
  tanksShown = show;
  Dim(tilemaps[3], show);
}

void MapEditor::ShowGrid(bool show) {
  gridShown = show;
  if (gridLayer) gridLayer->color = {1, 1, 1, show ? 1.f : 0.f};
}

// ---------------------------------------------------------------------------
// Every frame

void MapEditor::ShowNotice(const std::string& text) {
  if (!notice) return;
  notice->text = text;
  GameObject* box = notice->gameObject()->parent() ? notice->gameObject()->parent() : notice->gameObject();
  Show(box, !text.empty());
  noticeSeconds_ = text.empty() ? 0 : 8;
}

void MapEditor::Update() {
  if (!mapdata) return;
  // A press in a frame without a fixed step is painted by the next one.
  if (input().pointerDown() && !steppedThisFrame_) pressPending_ = true;
  steppedThisFrame_ = false;
  if (input().GetKeyDown(Key::Escape)) {
    // One Escape closes what is open, the question first; from the bare
    // editor it leaves (asking first when changes are unsaved).
    if (check && check->Escape()) {
      // The check's panel, over everything: a running search is cancelled.
    } else if (Shown(mapCloseConfirmation)) {
      skipCheck = false;
      Show(mapCloseConfirmation, false);
    } else if (Shown(mapSaveConfirmation)) {
      CloseSaveResult();
    } else if (Shown(mapConfigurationPanel) || Shown(turretConfigurationPanel)) {
      Show(mapConfigurationPanel, false);
      Show(turretConfigurationPanel, false);
    } else {
      QuitEditor();
    }
  }
  Show(palettePanel, !Shown(mapConfigurationPanel) && !Shown(turretConfigurationPanel));
  if (Shown(palettePanel)) ShowTileInfo();
  if (noticeSeconds_ > 0) {
    noticeSeconds_ -= engine().deltaTime();
    if (noticeSeconds_ <= 0 && notice) ShowNotice("");
  }
  // A resized window frames the map again.
  if (engine().screenSize() != framedScreen_) AdjustCamera();
}

}  // namespace gb
