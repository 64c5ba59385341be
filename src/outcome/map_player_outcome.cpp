// The end of a level: the victory sequence with the progress and records it
// stores, defeat and the way back from it, restarting and quitting.

#include <string>

#include "board/map_player.hpp"
#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "data/screen_numbers.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "outcome/map_skip.hpp"
#include "outcome/menu_exit.hpp"
#include "outcome/outcome_rules.hpp"

namespace gb {

namespace {

// Campaign number `id` as an index into the progress arrays. A number the
// arrays do not reach yet (development mode plays any map number) grows
// the record the way the editor does when it saves such a map; nothing is
// ever written past the arrays' ends.
bool CampaignEntry(CampaignData& c, int id, Log& log) {
  if (id <= 0) return false;
  const auto need = static_cast<std::size_t>(id) + 1;
  if (c.mapAmount < id + 1 || c.completedLevels.size() < need || c.solvedLevels.size() < need ||
      c.mapMovementRecords.size() < need || c.mapShotsRecords.size() < need ||
      c.mapRecordsPlayerNames.size() < need) {
    log.Warning("Campaign map " + std::to_string(id) + " lies beyond the progress record of " +
                std::to_string(c.mapAmount) + " maps; the record grows to hold it.");
    if (c.mapAmount < id + 1) c.mapAmount = id + 1;
    c.FitArrays();
  }
  return c.completedLevels.size() >= need;
}

// Reads custom map `id` from its file, lets `change` edit it and writes it
// back to the same file. Nothing is written when the file cannot be read:
// the default map must never replace a player's map.
template <class Change>
bool RewriteCustomMap(AppServices& services, int id, Change change) {
  auto file = SaveSystem::LoadMapData(services, id, false);
  if (!file) {
    services.log().Warning("Custom map " + std::to_string(id) + " could not be read again; its file is left as it is.");
    return false;
  }
  MapData map;
  map.CopyFrom(*file);
  map.mapID = id;
  map.campaignmap = false;
  change(map);
  return map.SaveMap(services);
}

}  // namespace

void MapPlayer::Victory() {
  ++victoryRequests;
  StartRoutine(VictoryRoutine());
}

Routine MapPlayer::VictoryRoutine() {
  const int epoch = undo.undoEpoch;
  ++victoriesRunning;
  victoryRunning = true;
  auto finish = [this] {
    if (victoriesRunning > 0) --victoriesRunning;
    victoryRunning = victoriesRunning > 0;
  };

  while (queuedNewExplosion) co_await EndOfFrame{};
  const int sliding = static_cast<int>(slidingBlocks.size());
  const int waits = sliding >= 1 ? 7 * sliding + 2 : 3;
  for (int i = 0; i < waits; ++i) co_await EndOfFrame{};

  if (dontValidate) {
    victoriesRunning = 0;
    victoryRunning = false;
    StopAllRoutines();
    co_return;
  }
  if (epoch != undo.undoEpoch || off) {
    finish();
    co_return;
  }
  off = true;
  StoreVictory();

  // A test play from the editor keeps no record, so it asks for no name;
  // nor does a win that a hint helped to.
  const bool record = !Data::Instance().testPlay && !hintShown &&
                      OutcomeRules::IsNewRecord(noRecord, moves, shots, rmoves, rshots);
  panel.endPanel = record ? EndPanel::NewRecord : EndPanel::Victory;
  ShowEndPanel(Data::Instance().lastPlayerName);
  finish();
}

void MapPlayer::StoreVictory() {
  if (!mapdata) return;
  Data& data = Data::Instance();
  // The editor's test play changes neither the map file nor the progress.
  if (data.testPlay) return;
  if (mapdata->campaignmap) {
    const int id = data.loadedCampaignMapID;
    if (!campaigndata || !CampaignEntry(*campaigndata, id, log())) return;
    const auto i = static_cast<std::size_t>(id);
    // A win after a hint completes the map (and gives its stars the first
    // time) but does not count as solving it.
    if (!hintShown) campaigndata->solvedLevels[i] = true;
    if (!campaigndata->completedLevels[i]) {
      campaigndata->completedLevels[i] = true;
      const int earned = mapdata->difficulty + 1;
      campaigndata->stars += earned;
      if (id < OutcomeRules::kTutorialMaps) campaigndata->tutorialStars += earned;
    }
    campaigndata->SaveCampaign(services());
  } else if (!hintShown) {
    RewriteCustomMap(services(), data.loadedCustomMapID, [](MapData& m) { m.mapsolved = true; });
  }
}

void MapPlayer::SaveNewRecord() {
  Data& data = Data::Instance();
  const std::string name = panel.view ? panel.view->RecordHolderName() : std::string();
  const int id = data.loadedCampaignMapID;
  if (data.testPlay) {
    QuitMap();
    return;
  }
  if (id > 0) {
    if (campaigndata && CampaignEntry(*campaigndata, id, log())) {
      const auto i = static_cast<std::size_t>(id);
      campaigndata->mapMovementRecords[i] = moves;
      campaigndata->mapShotsRecords[i] = shots;
      campaigndata->mapRecordsPlayerNames[i] = name;
      campaigndata->SaveCampaign(services());
    }
  } else {
    const int m = moves, s = shots;
    RewriteCustomMap(services(), data.loadedCustomMapID, [&](MapData& map) {
      map.mapRecordMovement = m;
      map.mapRecordShoots = s;
      map.mapRecordPlayerName = name;
    });
  }
  data.lastPlayerName = name;
  // Through the screen's interstitial step, which may show an ad first,
  // once the record is kept.
  services().WhenStored([this] { ReturnToMenu(*this); });
}

void MapPlayer::Defeat(int type) {
  defeatRequest = type;
  if (off || dontValidate) return;
  off = true;
  panel.endPanel = EndPanel::Defeat;
  panel.defeatReason = type;
  ShowEndPanel(std::string());
}

void MapPlayer::RestoreDefeat() {
  CloseMenus();
  // The defeat panel closes with the rest, so that play can go on.
  if (panel.defeat()) {
    panel.endPanel = EndPanel::None;
    ShowEndPanel(std::string());
  }
  off = false;
}

void MapPlayer::ShowEndPanel(const std::string& name) {
  if (panel.view) panel.view->ShowEndPanel({panel.endPanel, panel.defeatReason, name, moves, shots});
}

void MapPlayer::AskRestartLevel() {
  // An ended level is restarted by its end panel's own button: the question
  // never opens over the panel.
  if (panel.ended()) return;
  // The question takes the place of whatever menu asked it.
  if (!panel.view || !panel.view->AskRestart()) {
    RestartLevel();
    return;
  }
  paused = true;
  panel.menuShowing = true;
}

void MapPlayer::RestartLevel() { engine().OpenScreen(2); }

void MapPlayer::QuitMap() {
  off = true;
  // A test play goes back to the editor, without an ad; otherwise through
  // the screen's interstitial step.
  if (Data::Instance().testPlay) {
    engine().OpenScreen(kMapEditorScreen);
    return;
  }
  ReturnToMenu(*this);
}

void MapPlayer::SkipLevel() {
  if (off) return;
  if (MapSkip* skip = FindMapSkip(*this)) skip->SkipLevel();
}

}  // namespace gb
