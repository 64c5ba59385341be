#pragma once
// Screen 1's controller, the map editor. It opens one map into the screen's
// map record, draws it in five tile layers plus one live object per turret,
// and lets the designer paint cells with a tile of one of four palettes
// (grounds, walls, blocks, tanks) by holding the pointer on the grid. The
// settings panel edits the map's size and properties, the turret panel the
// module vector new turrets get; saving checks that the map can be played,
// and stepping to another map or leaving asks first while changes are
// unsaved. "Test" saves the map and plays it in the level player, which
// comes back here.
//
// Development mode (gridbeam --dev --edit-campaign N) opens a campaign map,
// every tile unlocked, saves it with names and hints in both languages and
// writes it back to its text source. With `mapFile` set (gridbeam --edit
// FILE) the editor works on that file and saves back to it in its own form.
//
// Painting (start-up, drawing, camera, palettes) is in map_editor.cpp; size,
// properties and turrets in map_editor_settings.cpp; saving, stepping and
// leaving in map_editor_saving.cpp.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "screens/common/lock_stars.hpp"

namespace gb {

class Camera;
class CampaignData;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Label;
class MapCheck;
class MapData;
class TileLayer;
class Toggle;

// A turret on the editor's map: its cell index and its module vector.
struct TurretInformation {
  int turretPositionIndex = 0;
  Vec4 turretModules{};
  bool operator==(const TurretInformation&) const = default;
};

class MapEditor : public ComponentBase<MapEditor, LockStars> {
 public:
  // --- Set on the screen ------------------------------------------------------
  std::array<TileLayer*, 5> tilemaps{};  // 0 grounds, 1 walls, 2 blocks, 3 tanks, 4 border
  TileLayer* gridLayer = nullptr;        // the grid drawn over the ground
  std::vector<TileId> tileGrounds, tileWalls, tileBlocks, tileTanks;
  std::vector<TileId> tileBorder;  // 8 pieces
  TileId tileGrid = 0;
  std::vector<GameObject*> turretTemplates;  // turret models 1, 2, 3 (tank codes 4, 5, 6)
  Camera* maincamera = nullptr;
  GameObject* selector = nullptr;
  InputField *mapSizeX = nullptr, *mapSizeY = nullptr, *startingGas = nullptr, *startingEnergy = nullptr,
             *maxGas = nullptr, *maxEnergy = nullptr, *mapName = nullptr, *mapAuthor = nullptr, *mapHint = nullptr;
  // With both languages' texts (development mode, a map file): the Portuguese ones.
  InputField *mapNamePortuguese = nullptr, *mapHintPortuguese = nullptr;
  Label* mapNumberText = nullptr;
  Toggle *infiniteGas = nullptr, *infiniteEnergy = nullptr;
  Dropdown* mapDifficulties = nullptr;
  Label* checkmap = nullptr;
  GameObject *mapConfigurationPanel = nullptr, *mapSaveConfirmation = nullptr, *mapCloseConfirmation = nullptr,
             *turretConfigurationPanel = nullptr;
  GameObject* TurretConfigurationBase = nullptr;
  std::vector<GameObject*> ButtonTileGround, ButtonTileWall, ButtonTileBlock, ButtonTileTank;
  int tutorialStars = 0;
  bool isDevMode = false;
  int forcedMapID = 0;
  bool isCampaignMap = false;
  std::string forcedAuthorName;
  std::array<std::string, 2> forcedMapName, forcedMapHint;

  // The screen's further parts.
  std::string mapFile;          // the map file worked on, saved back to it
  std::string campaignSources;  // development mode: the campaign's text sources
  GameObject* palettePanel = nullptr;               // shown while neither settings panel is
  std::vector<GameObject*> palettePages;            // one grid of tile buttons per palette
  std::vector<Image*> paletteTabs;                  // their tabs' faces
  Label* paletteTitle = nullptr;                    // "Ground tiles", ...
  Label* tileInfo = nullptr;                        // the name of the tile pointed at or chosen
  Label* notice = nullptr;                          // a refusal or a change the designer should know of
  std::vector<Label*> turretSideCaptions;           // what each side button of the turret panel mounts
  Label *cannonCount = nullptr, *armorCount = nullptr;
  Toggle *wallsToggle = nullptr, *blocksToggle = nullptr, *tanksToggle = nullptr, *gridToggle = nullptr;
  std::vector<GameObject*> stepButtons;             // to the previous and the next map
  Label* mapKindText = nullptr;                     // custom map, campaign map or file
  Label* saveDetail = nullptr;                      // below the save result: where the map went
  MapCheck* check = nullptr;                        // the Check button's search and its panel
  // The turret preview's pictures by turret side (neutral, enemy, friendly).
  std::vector<SpriteId> turretBases;
  std::vector<std::array<SpriteId, 4>> turretCannons;  // up, right, down, left
  std::vector<std::vector<SpriteId>> turretArmour;     // the 14 armour pictures
  Color chosenTab{0.25f, 0.6f, 0.88f, 1}, plainTab{0.3f, 0.35f, 0.45f, 1};

  // --- State ------------------------------------------------------------------
  MapData* mapdata = nullptr;
  CampaignData* campaigndata = nullptr;
  Vec4 currentTurretModules{2, 1, 2, 2};
  std::vector<TurretInformation> turretInfoList;
  Color spritecolor{1, 1, 1, 1};
  bool mapsaved = false;
  int oldX = 0, oldY = 0;
  bool placingEnabled = false;
  int selectedPalette = 0;
  int selectedTile = -1;
  int lastSelectedTile = -1;
  std::vector<GameObject*> TileSelectorGround, TileSelectorWall, TileSelectorBlock, TileSelectorTank;
  std::vector<GameObject*> TileLockGround, TileLockWall, TileLockBlock, TileLockTank;
  std::vector<std::vector<GameObject*>> TileSelectors;
  std::vector<GameObject*> TurretModules;
  std::string currentLanguage;
  bool shouldEraseTurret = false;
  bool skipCheck = false;
  int lastLoadIncrement = 0;
  bool wallsShown = true, blocksShown = true, tanksShown = true, gridShown = true;

  void Start() override;
  // The pointer step.
  void FixedUpdate() override;
  // Escape, the notice's time, which settings page shows.
  void Update() override;

  // --- Painting ---------------------------------------------------------------
  void SelectPalette(int type);
  void SelectTile(int type);
  void EnablePlacing() { placingEnabled = true; }
  void DisablePlacing() { placingEnabled = false; }
  void BuildMap();
  void AdjustCamera();
  void PlaceTile(int x, int y);
  // One pointer step with the pointer at world point `world`, its button held or not.
  void PointerStep(Vec2 world, bool held);

  // --- Size, properties, turrets ------------------------------------------------
  void SetMapSizeX();
  void SetMapSizeY();
  void ResizeMap();
  void SetMapProperty(int which);
  // A numeric field (property 1 to 4) was left: its property is set when
  // the text differs from what the map holds.
  void NumericFieldEdited(int which);
  // The Portuguese name (false) or hint (true), where both languages are edited.
  void SetPortugueseText(bool hint);
  void ConfigureTurret(int module);
  void ShowWalls(bool show);
  void ShowBlocks(bool show);
  void ShowTanks(bool show);
  void ShowGrid(bool show);

  // --- Saving, stepping, leaving ---------------------------------------------------
  // True when the map passed the checks and was written.
  bool SaveMap();
  void LoadNewMap(int increment);
  void QuitEditor();
  void AllowSkipCheck(bool allow);
  // Saves the map when it passes the checks and plays it in the level
  // player; true when the level player opens.
  bool TestMap();
  // The map as it stands on the screen, saved or not (texts from their
  // fields, turrets in cell order), into `out`; the save checks' verdict
  // (0 fit to play, 1 no player's tank, 2 nothing to win).
  int MapAsItStands(MapData& out);
  // The share code of the map as it stands (texts from their fields), and
  // the same put on the clipboard with a notice.
  std::string ShareCodeOfMap();
  void CopyCode();
  void CloseSaveResult();

  // --- Shared with the lockers and the screen ----------------------------------------
  int StarsFor(bool) const override { return tutorialStars; }
  bool OpensEveryLock() const override { return isDevMode; }
  int LanguageIndex() const;
  // Names and hints in both languages (development mode, a map file).
  bool bothLanguages() const { return isDevMode || !mapFile.empty(); }
  // The cell a world point designates, (px - 1, py - 1) for its rounded coordinates.
  static Vec2i CellOf(Vec2 world);
  void ShowNotice(const std::string& text);
  void ShowTurretPreview();
  // "Map 3", or the file's name.
  std::string MapCaption() const;

 private:
  // The texts from their fields into `map`, held to their limits.
  void TakeTexts(MapData& map) const;
  std::vector<GameObject*>& TileButtons(int palette);
  const std::vector<TileId>& TilesOf(int palette) const;
  // The palette's rule for cell i: clears what the selected code may not
  // share the cell with; `old` is the code the palette's array held.
  bool ApplyPaletteRule(int x, int y, int i, int& old);
  void ClearLayerAt(int layer, int x, int y, int i);
  void EraseTurret(int i, Vec2 world);
  void CreateTurret(int model, int x, int y, int i, Vec4 modules);
  void DestroyTurrets();
  void ClearLayers();
  void DrawGrid();
  void FillWidgets();
  void CopyTextsIntoForced();
  void ShowPaletteUi();
  void ShowTileInfo();
  bool ReadMap(int id, bool campaign);
  void RestoreAfterTest();
  // Parses a numeric field: the number, or nothing with the notice shown.
  bool ParseField(InputField* field, int kept, int fieldIndex, int& out);
  // The record's turret arrays from the list, by cell index; only the
  // turrets whose index `keep` accepts, when it is given.
  void RebuildTurretArrays(const std::function<bool(int)>& keep = nullptr);
  void SetMapSize(bool height);
  int CheckResult() const;  // 0 fit to save, 1 no player's tank, 2 no victory object
  bool WriteMap();
  void LeaveEditor();

  float noticeSeconds_ = 0;
  Vec2 framedScreen_{};  // the window size the camera last framed the map for
  int readNumber_ = 0;   // the custom map number read (a map file's stand-in: its copy)
  bool pressPending_ = false, steppedThisFrame_ = false;
};

}  // namespace gb
