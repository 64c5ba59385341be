// The editor's start-up, the drawing of the board, the camera, the pointer
// step and the palettes.

#include "screens/editor/map_editor.hpp"

#include <algorithm>

#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/custom_map_numbers.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/camera.hpp"
#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/toggle.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "rules/turret_module_set.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/palette_locks.hpp"

namespace gb {

namespace {

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

TileId TileOfCode(const std::vector<TileId>& tiles, int code) {
  return code >= 0 && static_cast<std::size_t>(code) < tiles.size() ? tiles[static_cast<std::size_t>(code)] : 0;
}

// Ground codes that take neither blocks nor tanks (lava, the cracked ices),
// and water, which takes only floating blocks (codes above 18).
bool TakesNothing(int g) { return g == ground::kLava || ground::IsCrackedIce(g); }

}  // namespace

int MapEditor::LanguageIndex() const { return Language::TextIndexOf(currentLanguage); }

Vec2i MapEditor::CellOf(Vec2 world) { return {RoundHalfAway(world.x) - 1, RoundHalfAway(world.y) - 1}; }

std::vector<GameObject*>& MapEditor::TileButtons(int palette) {
  switch (palette) {
    case 0: return ButtonTileGround;
    case 1: return ButtonTileWall;
    case 2: return ButtonTileBlock;
    default: return ButtonTileTank;
  }
}

const std::vector<TileId>& MapEditor::TilesOf(int palette) const {
  switch (palette) {
    case 0: return tileGrounds;
    case 1: return tileWalls;
    case 2: return tileBlocks;
    default: return tileTanks;
  }
}

// ---------------------------------------------------------------------------
// Start-up

void MapEditor::Start() {
  Data& data = Data::Instance();
  // 1. The map: in development mode the one chosen on the screen, else the
  // custom map the menu handed over (a number without a file: a fresh map).
  mapdata = FindObjectOfType<MapData>(true);
  if (!mapdata) {
    log().Info("Something is VERY wrong here.");
    return;
  }
  if (isDevMode) {
    ReadMap(forcedMapID, isCampaignMap);
    data.loadedCampaignMapID = forcedMapID;
    data.loadedCustomMapID = forcedMapID;
  } else {
    // Opened without a number: a new map, under the first number free.
    if (data.loadedCustomMapID < 1) data.loadedCustomMapID = NewCustomMapNumber(services());
    readNumber_ = data.loadedCustomMapID;
    ReadMap(readNumber_, false);
    // A custom map is saved back to the file it came from, whatever its own
    // fields say; a map file worked on keeps them.
    if (mapFile.empty()) {
      mapdata->mapID = readNumber_;
      mapdata->campaignmap = false;
    }
  }
  // 2. The turret preview's pictures.
  TurretModules = TurretConfigurationBase ? TurretConfigurationBase->children() : std::vector<GameObject*>{};
  // 3. Each tile button's selection mark (child 0) and lock picture (child 1).
  std::array<std::vector<GameObject*>*, 4> marks{&TileSelectorGround, &TileSelectorWall, &TileSelectorBlock,
                                                 &TileSelectorTank};
  std::array<std::vector<GameObject*>*, 4> locks{&TileLockGround, &TileLockWall, &TileLockBlock, &TileLockTank};
  for (int p = 0; p < 4; ++p) {
    marks[static_cast<std::size_t>(p)]->clear();
    locks[static_cast<std::size_t>(p)]->clear();
    for (GameObject* b : TileButtons(p)) {
      marks[static_cast<std::size_t>(p)]->push_back(b ? b->GetChild(0) : nullptr);
      locks[static_cast<std::size_t>(p)]->push_back(b ? b->GetChild(1) : nullptr);
    }
  }
  TileSelectors = {TileSelectorGround, TileSelectorWall, TileSelectorBlock, TileSelectorTank};
  // 4. Nothing chosen yet.
  lastSelectedTile = -1;
  selectedPalette = 0;
  selectedTile = -1;
  // 5. The language of the editor's own texts.
  currentLanguage = data.loadedlanguage.empty() ? std::string("English") : data.loadedlanguage;
  const auto lang = static_cast<std::size_t>(LanguageIndex());
  // 6. The difficulty options.
  if (mapDifficulties) {
    mapDifficulties->options.clear();
    for (const editor_text::Pair& d : editor_text::kDifficulties) mapDifficulties->options.emplace_back(d[lang]);
  }
  // 7. The widgets show the record; 8. the texts of both languages.
  FillWidgets();
  if (bothLanguages()) CopyTextsIntoForced();
  // 9. The board.
  BuildMap();
  // 10. The tutorial stars that open the palettes' tiles.
  campaigndata = FindObjectOfType<CampaignData>(true);
  if (campaigndata) {
    campaigndata->LoadCampaign(services());
    tutorialStars = campaigndata->tutorialStars;
  }
  // 11. Ready to paint.
  if (selector) selector->SetActive(true);
  mapsaved = true;
  placingEnabled = true;

  ShowPaletteUi();
  ShowTurretPreview();
  if (data.editor.restore) RestoreAfterTest();
  data.testPlay = false;
  if (!data.editor.fileProblem.empty()) {
    ShowNotice(editor_text::FileUnreadable(mapFile, data.editor.fileProblem, LanguageIndex()));
    data.editor.fileProblem.clear();
  }
}

bool MapEditor::ReadMap(int id, bool campaign) {
  if (auto file = SaveSystem::LoadMapData(services(), id, campaign)) {
    mapdata->CopyFrom(*file);
    return true;
  }
  // A file that is there but cannot be read is left as it is (a save moves
  // it aside first); the fresh map stands in for it.
  mapdata->SetDefault(id);
  const std::string path = SaveSystem::MapReadPath(services(), id, campaign);
  if (services().files().Exists(path))
    ShowNotice(editor_text::FileUnreadable(path, LanguageIndex() == 1 ? "arquivo danificado" : "a damaged file",
                                           LanguageIndex()));
  return false;
}

void MapEditor::CopyTextsIntoForced() {
  forcedMapName = {mapdata->MAP_NAME[0], mapdata->MAP_NAME[1]};
  forcedAuthorName = mapdata->mapauthor;
  forcedMapHint = {mapdata->MAP_HINT[0], mapdata->MAP_HINT[1]};
}

// ---------------------------------------------------------------------------
// The board

void MapEditor::BuildMap() {
  const int W = mapdata->sizeX, H = mapdata->sizeY;
  // 1. The border over the map's outer ring.
  if (TileLayer* border = tilemaps[4]; border && tileBorder.size() >= 8) {
    border->SetTile({0, 0}, tileBorder[0]);
    for (int i = 1; i < W - 1; ++i) {
      border->SetTile({i, 0}, tileBorder[1]);
      border->SetTile({i, H - 1}, tileBorder[5]);
    }
    border->SetTile({W - 1, 0}, tileBorder[2]);
    for (int j = 1; j < H - 1; ++j) {
      border->SetTile({W - 1, j}, tileBorder[3]);
      border->SetTile({0, j}, tileBorder[7]);
    }
    border->SetTile({W - 1, H - 1}, tileBorder[4]);
    border->SetTile({0, H - 1}, tileBorder[6]);
  }
  // 2. The camera.
  AdjustCamera();
  // 3, 4. The four layers, and a turret object per turret cell, which takes
  // the next entry of the turret arrays.
  turretInfoList.clear();
  std::size_t k = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const auto i = static_cast<std::size_t>(x + W * y);
      if (tilemaps[0]) tilemaps[0]->SetTile({x, y}, TileOfCode(tileGrounds, mapdata->grounds[i]));
      if (mapdata->walls[i] > 0 && tilemaps[1]) tilemaps[1]->SetTile({x, y}, TileOfCode(tileWalls, mapdata->walls[i]));
      if (mapdata->blocks[i] > 0 && tilemaps[2])
        tilemaps[2]->SetTile({x, y}, TileOfCode(tileBlocks, mapdata->blocks[i]));
      const int t = mapdata->tanks[i];
      if (t <= 0) continue;
      if (tank::IsTurret(t) && GB_CHECK(k < mapdata->turretInfo1.size(), "every turret cell has its turret entry")) {
        const Vec4 modules{static_cast<float>(mapdata->turretInfo1[k]), static_cast<float>(mapdata->turretInfo2[k]),
                           static_cast<float>(mapdata->turretInfo3[k]), static_cast<float>(mapdata->turretInfo4[k])};
        CreateTurret(t - 3, x, y, static_cast<int>(i), modules);
        ++k;
      }
      if (tilemaps[3]) tilemaps[3]->SetTile({x, y}, TileOfCode(tileTanks, t));
    }
  DrawGrid();
}

void MapEditor::DrawGrid() {
  if (!gridLayer || !tileGrid) return;
  for (int y = 0; y < mapdata->sizeY; ++y)
    for (int x = 0; x < mapdata->sizeX; ++x) gridLayer->SetTile({x, y}, tileGrid);
}

void MapEditor::CreateTurret(int model, int x, int y, int i, Vec4 modules) {
  if (model < 1 || static_cast<std::size_t>(model) > turretTemplates.size() || !turretTemplates[static_cast<std::size_t>(model - 1)])
    return;
  GameObject* turret = Instantiate(turretTemplates[static_cast<std::size_t>(model - 1)],
                                   {static_cast<float>(x + 1), static_cast<float>(y + 1), 0}, 0, gameObject());
  if (auto* t = turret->GetComponent<TurretModuleSet>()) t->modulesInfo = modules;
  turretInfoList.push_back({i, modules});
}

void MapEditor::DestroyTurrets() {
  for (GameObject* child : gameObject()->children()) Destroy(child);
}

void MapEditor::ClearLayers() {
  for (TileLayer* l : tilemaps)
    if (l) l->ClearAllTiles();
  if (gridLayer) gridLayer->ClearAllTiles();
}

void MapEditor::AdjustCamera() {
  if (!mapdata || !maincamera) return;
  const float sx = static_cast<float>(mapdata->sizeX), sy = static_cast<float>(mapdata->sizeY);
  const Vec2 screen = engine().screenSize();
  const float a = sx / sy;
  const float s = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
  // The map sits right of the screen's centre, leaving the palettes room on
  // the left: shift c, size factor d, and the dimension the view fits.
  float c = 0.05f, d = 0.5f, fitted = sy;
  if (a <= 1) {
    if (s >= 1.71f) c = 0.05f, d = 0.5f;
    else if (s > 1.61f) c = 0.08f, d = 0.5f;
    else if (a <= 0.89f) c = 0.07f, d = 0.5f;
    else c = 0.07f, d = 0.575f;
  } else if (s >= 1.99f) {
    if (a > 1.3f) c = 0.05f, d = 0.3875f, fitted = sx;
    else c = 0.05f, d = 0.5f;
  } else if (s >= 1.89f) {
    if (a > 1.2f) c = 0.05f, d = 0.425f, fitted = sx;
    else c = 0.05f, d = 0.5f;
  } else if (s >= 1.76f) {
    if (a > 1.05f) c = 0.05f, d = 0.4875f, fitted = sx;
    else c = 0.05f, d = 0.5f;
  } else if (s >= 1.69f) {
    c = 0.07f, d = 0.5f, fitted = sx;
  } else {
    c = 0.07f, d = 0.575f, fitted = sx;
  }
  framedScreen_ = screen;
  maincamera->gameObject()->SetPosition({sx * 0.5f - c * sx + 0.5f, sy * 0.5f + 0.5f, -10});
  maincamera->orthographicSize = 0.3f + d * fitted;
}

// ---------------------------------------------------------------------------
// The pointer

void MapEditor::FixedUpdate() {
  if (!mapdata || !maincamera) return;
  const Input& in = input();
  // A click shorter than a frame still paints its cell: a press counts as
  // held for the step that follows it, in this frame or the next.
  const bool held = in.pointerHeld() || in.pointerDown() || pressPending_;
  pressPending_ = false;
  steppedThisFrame_ = true;
  PointerStep(maincamera->ScreenToWorld(in.pointerPosition(), engine().screenSize()), held);
}

void MapEditor::PointerStep(Vec2 world, bool held) {
  if (!mapdata) return;
  // 1. The marker follows the pointer, cell by cell.
  const int px = RoundHalfAway(world.x), py = RoundHalfAway(world.y);
  if (selector) selector->SetPosition({static_cast<float>(px), static_cast<float>(py), 0});
  // 2.
  shouldEraseTurret = false;
  // 3. Off the map, or over a widget: no marker, no painting.
  if (!placingEnabled || px < 1 || py < 1 || px > mapdata->sizeX || py > mapdata->sizeY) {
    spritecolor.a = 0;
  } else {
    // 4. Painting while the button is held, with a tile chosen.
    spritecolor.a = 1;
    if (held && selectedTile != -1) {
      const int x = px - 1, y = py - 1, i = x + mapdata->sizeX * y;
      int old = 0;
      const bool allowed = ApplyPaletteRule(x, y, i, old);
      // 5. A cell that already holds the code is not written again.
      if (allowed && old != selectedTile) {
        mapsaved = false;
        PlaceTile(x, y);
      }
      // 6.
      if (shouldEraseTurret) EraseTurret(i, {static_cast<float>(px), static_cast<float>(py)});
    }
  }
  // 7.
  if (selector)
    if (auto* sprite = selector->GetComponent<SpriteRenderer>()) sprite->color = spritecolor;
}

void MapEditor::ClearLayerAt(int layer, int x, int y, int i) {
  const auto at = static_cast<std::size_t>(i);
  if (tilemaps[static_cast<std::size_t>(layer)]) tilemaps[static_cast<std::size_t>(layer)]->SetTile({x, y}, 0);
  if (layer == 1) mapdata->walls[at] = 0;
  if (layer == 2) mapdata->blocks[at] = 0;
  if (layer == 3) {
    mapdata->tanks[at] = 0;
    shouldEraseTurret = true;
  }
}

bool MapEditor::ApplyPaletteRule(int x, int y, int i, int& old) {
  const auto at = static_cast<std::size_t>(i);
  const int sel = selectedTile;
  const int g = mapdata->grounds[at];
  switch (selectedPalette) {
    case 0:
      old = g;
      if (sel == ground::kWater) {
        // Water keeps the blocks that float (codes above 18).
        if (mapdata->blocks[at] <= 18) ClearLayerAt(2, x, y, i);
        ClearLayerAt(3, x, y, i);
      } else if (TakesNothing(sel)) {
        ClearLayerAt(2, x, y, i);
        ClearLayerAt(3, x, y, i);
      }
      return true;
    case 1:
      old = mapdata->walls[at];
      if (mapdata->blocks[at] >= 1) ClearLayerAt(2, x, y, i);
      if (mapdata->tanks[at] >= 1) ClearLayerAt(3, x, y, i);
      return true;
    case 2:
      old = mapdata->blocks[at];
      if (mapdata->tanks[at] >= 1) ClearLayerAt(3, x, y, i);
      if (mapdata->walls[at] >= 1) ClearLayerAt(1, x, y, i);
      return sel == 0 || (g == ground::kWater && sel > 18) || (g != ground::kWater && !TakesNothing(g));
    case 3:
      old = mapdata->tanks[at];
      if (mapdata->blocks[at] >= 1) ClearLayerAt(2, x, y, i);
      if (mapdata->walls[at] >= 1) ClearLayerAt(1, x, y, i);
      return sel == 0 || (g != ground::kWater && !TakesNothing(g));
    default:
      old = 0;
      return true;
  }
}

void MapEditor::PlaceTile(int x, int y) {
  const int W = mapdata->sizeX;
  const int i = x + W * y;
  const auto at = static_cast<std::size_t>(i);
  int model = 0;
  switch (selectedPalette) {
    case 0:
      mapdata->grounds[at] = selectedTile;
      if (tilemaps[0]) tilemaps[0]->SetTile({x, y}, TileOfCode(tileGrounds, selectedTile));
      break;
    case 1:
      mapdata->walls[at] = selectedTile;
      if (tilemaps[1]) tilemaps[1]->SetTile({x, y}, TileOfCode(tileWalls, selectedTile));
      if (selectedTile == 0) shouldEraseTurret = true;
      break;
    case 2:
      mapdata->blocks[at] = selectedTile;
      if (tilemaps[2]) tilemaps[2]->SetTile({x, y}, TileOfCode(tileBlocks, selectedTile));
      if (selectedTile == 0) shouldEraseTurret = true;
      break;
    case 3: {
      // One player's tank per map: placing it takes the old one away.
      if (tank::IsPlayer(selectedTile)) {
        const auto it = std::find_if(mapdata->tanks.begin(), mapdata->tanks.end(), [](int t) { return tank::IsPlayer(t); });
        if (it != mapdata->tanks.end()) {
          const int j = static_cast<int>(it - mapdata->tanks.begin());
          *it = 0;
          if (tilemaps[3]) tilemaps[3]->SetTile({j % W, j / W}, 0);
          shouldEraseTurret = true;
        }
      }
      mapdata->tanks[at] = selectedTile;
      if (tilemaps[3]) tilemaps[3]->SetTile({x, y}, TileOfCode(tileTanks, selectedTile));
      shouldEraseTurret = true;
      if (tank::IsTurret(selectedTile)) model = selectedTile - 3;
      break;
    }
    default:
      return;
  }
  if (shouldEraseTurret) EraseTurret(i, {static_cast<float>(x + 1), static_cast<float>(y + 1)});
  if (model >= 1) {
    CreateTurret(model, x, y, i, currentTurretModules);
    // The pointer step must not take the new turret away again.
    shouldEraseTurret = false;
  }
}

void MapEditor::EraseTurret(int i, Vec2 world) {
  const std::vector<CircleCollider*> found = scene().physics().OverlapCircle(world, 0.25f);
  if (found.empty()) return;
  GameObject* first = found.front()->gameObject();
  if (first->tag != "Turret") return;
  if (auto* t = first->GetComponent<TurretModuleSet>()) {
    const TurretInformation entry{i, t->modulesInfo};
    const auto it = std::find(turretInfoList.begin(), turretInfoList.end(), entry);
    if (it != turretInfoList.end()) turretInfoList.erase(it);
  }
  Destroy(first);
}

// ---------------------------------------------------------------------------
// Palettes

void MapEditor::SelectPalette(int type) {
  if (type == selectedPalette) return;
  if (lastSelectedTile >= 0 && selectedPalette >= 0 && static_cast<std::size_t>(selectedPalette) < TileSelectors.size()) {
    const auto& marks = TileSelectors[static_cast<std::size_t>(selectedPalette)];
    if (static_cast<std::size_t>(lastSelectedTile) < marks.size()) Show(marks[static_cast<std::size_t>(lastSelectedTile)], false);
  }
  selectedPalette = type;
  selectedTile = -1;
  lastSelectedTile = -1;
  ShowPaletteUi();
}

void MapEditor::SelectTile(int type) {
  selectedTile = type;
  if (selectedPalette >= 0 && static_cast<std::size_t>(selectedPalette) < TileSelectors.size()) {
    const auto& marks = TileSelectors[static_cast<std::size_t>(selectedPalette)];
    if (lastSelectedTile >= 0 && static_cast<std::size_t>(lastSelectedTile) < marks.size())
      Show(marks[static_cast<std::size_t>(lastSelectedTile)], false);
    if (type >= 0 && static_cast<std::size_t>(type) < marks.size()) Show(marks[static_cast<std::size_t>(type)], true);
  }
  lastSelectedTile = type;
  ShowTileInfo();
  // The turret preview takes the side of the turret about to be painted.
  if (selectedPalette == 3 && tank::IsTurret(type)) ShowTurretPreview();
}

void MapEditor::ShowPaletteUi() {
  for (std::size_t p = 0; p < palettePages.size(); ++p) Show(palettePages[p], static_cast<int>(p) == selectedPalette);
  for (std::size_t p = 0; p < paletteTabs.size(); ++p)
    if (paletteTabs[p]) paletteTabs[p]->color = static_cast<int>(p) == selectedPalette ? chosenTab : plainTab;
  if (paletteTitle) {
    static const char* const kTitles[] = {"EDITOR_PALETTETITLE1", "EDITOR_PALETTETITLE2", "EDITOR_PALETTETITLE3",
                                          "EDITOR_PALETTETITLE4"};
    if (selectedPalette >= 0 && selectedPalette < 4)
      paletteTitle->text = Language::Text(kTitles[selectedPalette], LanguageIndex());
  }
  ShowTileInfo();
}

void MapEditor::ShowTileInfo() {
  if (!tileInfo) return;
  const int lang = LanguageIndex();
  // The tile under the pointer or the keyboard's focus, else the one chosen.
  int shown = selectedTile;
  if (selectedPalette >= 0 && selectedPalette < 4) {
    const std::vector<GameObject*>& buttons = TileButtons(selectedPalette);
    for (std::size_t code = 0; code < buttons.size(); ++code)
      if (auto* b = buttons[code] ? buttons[code]->GetComponent<Selectable>() : nullptr; b && (b->hovered || b->focused))
        shown = static_cast<int>(code);
  }
  auto show = [this](std::string text) {
    if (tileInfo->text != text) tileInfo->text = std::move(text);
  };
  if (shown >= 0) {
    show(editor_text::TileName(selectedPalette, shown, lang));
    return;
  }
  // Nothing chosen: how to paint, or what opens the locked tiles.
  bool anyLocked = false;
  if (!isDevMode && selectedPalette >= 0 && selectedPalette < 4)
    for (int code = 0; code < kPaletteCodes[static_cast<std::size_t>(selectedPalette)]; ++code)
      anyLocked = anyLocked || palette_locks::NecessaryStars(selectedPalette, code) > tutorialStars;
  show(anyLocked ? editor_text::LockedPalette(tutorialStars, lang)
                 : Translation::TextFor(editor_text::Labels(), "EDITOR_HOWTO", currentLanguage).value_or(""));
}

}  // namespace gb
