#pragma once
// The board controller of the level player: builds the board of the map to
// play (tile layers, border, live objects), animates the terrain, applies the
// queued terrain changes in a fixed order once per frame, and keeps the
// panel's counters (told to the screen's widgets, when it has any). The
// explosions (BoardExplosions) and undo (UndoRecorder) have classes of their
// own behind the entry points below; victory and defeat are in
// outcome/map_player_outcome.cpp.

#include <array>
#include <string>
#include <vector>

#include "board/board_effects.hpp"
#include "board/pending_work.hpp"
#include "data/tile_set.hpp"
#include "engine/component.hpp"
#include "engine/copy_on_write.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "engine/shared_vector.hpp"
#include "engine/tile_layer.hpp"
#include "outcome/level_panel.hpp"
#include "outcome/undo_recorder.hpp"

namespace gb {

class MapData;
class GameFlow;
class TankController;
class BlockMover;
class Block;
class TankAI;
class TurretModuleSet;
class Camera;
class CampaignData;

// The board's cell lists: made at set-up, changed only when the terrain
// changes (explosions, bridges, broken ice, broken walls).
struct BoardCells {
  // Cells whose tiles animate; a cell may occur more than once.
  std::vector<Vec3i> waterMap, lavaMap, bridgeWaterMap, bridgeLavaMap, turboUpMap, turboRightMap,
      turboDownMap, turboLeftMap, animatedMetalMap, animatedMetalMap2, animatedRustyMap,
      animatedRustyMap2;
  // Tunnel entrances per family, in ascending cell index.
  std::vector<Vec3i> desertTunnels, grassTunnels, metalTunnels, rockTunnels, snowTunnels,
      whiteIceTunnels, blueIceTunnels, darkRockTunnels;
  std::vector<int> desertTunnelsIndex, grassTunnelsIndex, metalTunnelsIndex, rockTunnelsIndex,
      snowTunnelsIndex, whiteIceTunnelsIndex, blueIceTunnelsIndex, darkRockTunnelsIndex;

  // The entrances of a tunnel ground's family (dark rock for any other code).
  std::vector<Vec3i>& TunnelCells(int groundCode);
  std::vector<int>& TunnelIndexes(int groundCode);
  const std::vector<Vec3i>& TunnelCells(int groundCode) const;
  const std::vector<int>& TunnelIndexes(int groundCode) const;
  bool operator==(const BoardCells&) const = default;
};

class MapPlayer : public ComponentBase<MapPlayer>, public PendingWork {
 public:
  MapPlayer();

  // --- Set on the screen -------------------------------------------------
  std::array<TileLayer*, 3> tilemaps{};  // 0 ground, 1 walls, 2 border
  // The tile families of the codes (and the border's 8 pieces, bottom-left
  // corner first): made once per engine and never changed, so every copy of
  // the board points at the same set.
  const TileSet* tiles = nullptr;

  // Filled once, at set-up, and shared by copies of the board. Indexed by
  // block code and tank code; entry 0 stays empty.
  SharedVector<GameObject*> blockTemplates;
  SharedVector<GameObject*> tankTemplates;

  bool isDevMode = false;
  int forcedMapID = 1;
  bool forcedCampaignMap = true;

  Camera* maincamera = nullptr;
  // The panel: what the screen shows it with (if anything), its captions,
  // and which end panel or menu shows.
  LevelPanelState panel;
  // Who draws what blows up, crumbles or steps on the board (the level
  // screen), or none.
  BoardEffects* effects = nullptr;

  // --- Set at start --------------------------------------------------------
  MapData* mapdata = nullptr;
  GameFlow* gameFlow = nullptr;
  CampaignData* campaigndata = nullptr;
  TankController* playerTank = nullptr;
  bool playerIsBot = false;
  int beacons = 0;
  int enemies = 0;
  bool hasPlayerBeacon = false;
  bool onlyPlayerBeacon = false;
  int rmoves = 0, rshots = 0;
  bool noRecord = false;

  // The animation and tunnel lists (BoardCells); shared with saved copies
  // of the board until the terrain changes. Read through ->, change through
  // Edit().
  CopyOnWrite<BoardCells> cells;

  // --- Frame loop and queued terrain actions ------------------------------
  // The queues and input locks are the PendingWork this class derives from.
  bool recheckBridge = false;
  int currentExplosionsAmount = 0;
  std::array<int, 12> frameCounter{};
  std::array<int, 12> spriteCounter{};
  bool paused = false;

  // --- Counters and outcome state -----------------------------------------
  int moves = 0, shots = 0;
  bool off = false;
  bool dontValidate = false;
  int levelToSkip = -1;
  // Victories and defeats asked for so far (the last defeat's type, -1 for
  // none), whether or not they took effect.
  int victoryRequests = 0;
  int defeatRequest = -1;
  // The actions (the replay's letters) that lead from the start to the board
  // shown, undo and redo taken into account: a hint searches on from there.
  // Kept only where the undo history is (the solver's boards keep neither).
  std::string playedLine;
  // A hint has been shown in this attempt: a win then completes the map but
  // neither marks it solved nor offers a record.
  bool hintShown = false;

  // Periods and shown frames of the 12 animation kinds.
  static constexpr std::array<int, 12> kAnimationPeriod = {5, 5, 7, 7, 5, 5, 5, 5, 4, 4, 5, 5};

  void Start() override;
  void Update() override;

  TileId GetGroundTile(int tileIndex, int x, int y);
  TileId GetWallTile(int tileIndex, int x, int y);
  int GetTileIndex(int x, int y) const;
  void AdjustCamera();

  void BreakWall(Vec3i coords);
  bool OpenGate(Vec3i coords);
  void QueueMirrorRotation(Vec3i coords, int index, int direction);
  void QueueBombDefuse(GameObject* obj);
  void QueueBombActivation(GameObject* obj);
  void MakeBridge(Vec3i coords, int index, bool heavy);
  void BreakIce(Vec3i coords, int index);
  void SlideBlock(BlockMover* block, bool end);
  void Pause();
  // Hides every menu panel and goes on playing (the restart question's "no").
  void CloseMenus();

  void UpdateUI(PanelCounter which, int amount);

  // --- Seams filled by the explosion, undo and outcome code ---------------
  // Queues a bomb or ice explosion at a cell (explosions and freezing).
  void QueueExplosion(Vec3i coords, bool ice, bool underWater);
  // Records the board before one of the player's actions (the undo).
  void NewMove(int currentGas, int currentEnergy);
  // The victory sequence; true while one is on its way to its last step.
  void Victory();
  bool victoryRunning = false;
  // The level is lost: 0 the player's tank, 1 an allied beacon.
  void Defeat(int type);
  void QuitMap();
  // The skip dialog's confirm: the rewarded skip of this campaign map
  // (refused once the level has ended).
  void SkipLevel();
  // The explosions themselves (a bomb's blast, an ice burst, water freezing)
  // and what they turn turrets and tanks into (BoardExplosions).
  void NukeExplosion(Vec3i coords);
  void IceExplosion(Vec3i coords, bool underWater);
  void DestroyTurret(TurretModuleSet* turret);
  void FreezeTurret(TurretModuleSet* turret);
  void FreezePlayerTank(TankController* tank);
  void FreezeTank(TankAI* tank);

  // --- Undo and redo (UndoRecorder) -----------------------------------------
  UndoRecorder undo;
  static constexpr int MAX_UNDOS = UndoRecorder::MAX_UNDOS;
  // -1 steps back, +1 forward; bound to the panel's undo and redo buttons.
  void UndoMove(int increment);
  // The animation and tunnel lists rebuilt from the codes and wall tiles.
  void RebuildTerrainLists();
  // Every queue and input lock of the pending work dropped at once (copied
  // from an empty one, so the queues keep their storage).
  void ClearPendingWork() {
    static const PendingWork kNone;
    static_cast<PendingWork&>(*this) = kNone;
  }

  // --- Victory, defeat, records (outcome/map_player_outcome.cpp) -----------
  int victoriesRunning = 0;
  // The victory sequence itself, which Victory() runs on the board: it
  // waits for the board to settle, then stores the win and shows the panel.
  Routine VictoryRoutine();
  void RestoreDefeat();
  void SaveNewRecord();
  // Asks "Restart level?" first when the screen has the question; nothing
  // while an end panel shows (its buttons restart).
  void AskRestartLevel();
  void RestartLevel();
  // Stores the win in the progress record or the map file.
  void StoreVictory();
  // Tells the screen which end panel shows, with this attempt's figures;
  // a new-record panel offers `name`.
  void ShowEndPanel(const std::string& name);

  // "English" 0, "Português" 1, "Español" 2.
  static int LanguageIndex(const std::string& language);

  void RemapReferences(const ReferenceMap& m) override;

 private:
  friend class BoardExplosions;
  friend class UndoRecorder;
  const TileSet& Tiles() const;
  void ApplyQueuedActions();
  void StepAnimation(int kind);
  void SetUpBoard();
  void FillPanel();

 public:
  bool operator==(const MapPlayer&) const = default;
};

}  // namespace gb
