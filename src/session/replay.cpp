/*
 * Feeds a string of action letters to a level one at a time and copies the final board into a
 * plain result. RunReplay installs the map in a session of its own, and Play then repeats settling
 * the board, giving a letter and stepping one frame. ActionPlayer keeps the same rhythm from
 * inside a running screen, one Update at a time, so it has to remember its place between calls.
 * Both go through GiveAction and the same settled test.
 */
#include "session/replay.hpp"

#include <cstdlib>
#include <string>

#include "board/map_player.hpp"
#include "data/map_data.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "session/replay_session.hpp"

namespace gb {

namespace {

// Takes the number after the first space, so "tank 12 heavy" gives 12. A name without a space, or
// with no number there, gives 0.
int CodeFromName(const std::string& name) {
  // Templates are named "<kind> <code> <description>".
  auto space = name.find(' ');
  return space == std::string::npos ? 0 : std::atoi(name.c_str() + space + 1);
}

ReplayResult Failure(ReplayResult r, std::string error) {
  r.error = std::move(error);
  return r;
}

ReplayResult Play(ReplaySession& session, const std::string& actions) {
  session.Open();

  std::string error;
  for (char letter : actions) {
    if (letter == ' ') continue;
    // Settle also returns true once the level has ended, so leftover letters still reach
    // GiveAction, which decides whether to skip them.
    if (!session.Settle()) {
      error = "board never settled";
      break;
    }
    const ActionResult given = GiveAction(session.engine().scene(), letter, &error);
    if (given == ActionResult::Error) break;
    // A skipped letter costs no frame and leaves the settled count alone, so the next letter is
    // tried at once.
    if (given == ActionResult::Skipped) continue;
    session.ActionGiven();
    session.Step();
  }
  // The last letter's effects must play out before the board is read. After an error the board is
  // read as it stands.
  if (error.empty() && !session.Settle()) error = "board never settled";
  ReplayResult r = ReadBoard(session.engine().scene());
  r.frames = session.frames();
  for (const LogEntry& e : session.services().log().entries())
    if (e.level != LogLevel::Information) r.log.push_back(e);
  r.error = error;
  return r;
}

}  // namespace

ActionResult GiveAction(Scene& scene, char letter, std::string* error) {
  MapPlayer* board = scene.FindObjectOfType<MapPlayer>();
  ButtonInput* controls = scene.FindObjectOfType<ButtonInput>();
  const bool ended = LevelEnded(scene);
  // Taken before the letter acts, because the undo below needs to know whether it started from a
  // defeat.
  const bool defeated = board && board->panel.defeat();
  int action = -1;
  switch (letter) {
    case 'D': action = 0; break;
    case 'U': action = 1; break;
    case 'R': action = 2; break;
    case 'L': action = 3; break;
    case 'F': action = 4; break;
    case 'Z':
    case 'Y':
    case '.':
    case 'P':
      break;
    default:
      if (error) *error = std::string("unknown action letter '") + letter + "'";
      return ActionResult::Error;
  }
  // Once the level has ended, '.' and P are skipped like the moves; Z passes only if the panel
  // shows a defeat.
  if (ended && !(letter == 'Z' && defeated)) return ActionResult::Skipped;
  // While paused, undo and redo are refused as the level's keys refuse them
  // (the tank itself refuses the other letters).
  if (board && board->paused && (letter == 'Z' || letter == 'Y')) return ActionResult::Skipped;
  if (action >= 0) {
    if (controls) controls->InstantAction(action);
  } else if (letter == 'P') {
    if (board) board->Pause();
  } else if (letter == 'Z' || letter == 'Y') {
    if (board) {
      board->UndoMove(letter == 'Z' ? -1 : 1);
      if (defeated) board->RestoreDefeat();
    }
  }
  // '.' gets here without touching the board: the frame the caller steps next is its whole effect.
  // Given is also the answer when the board or the controls are absent.
  return ActionResult::Given;
}

bool ValidActions(const std::string& actions, std::string* error) {
  for (char c : actions)
    if (c != ' ' && std::string_view("DURLFZYP.").find(c) == std::string_view::npos) {
      if (error) *error = std::string("unknown action letter '") + c + "'";
      return false;
    }
  return true;
}

void ActionPlayer::Update() {
  Scene& s = scene();
  while (next_ < actions.size() && actions[next_] == ' ') ++next_;
  if (next_ >= actions.size()) return;
  // The replay's rule: before each letter the board has been settled for
  // two frames in a row (or the level has ended).
  settledRun_ = BoardSettledOnce(s) ? settledRun_ + 1 : 0;
  // The count restarts after each letter, so on a still board the first Update counts 1 and waits,
  // and the second counts 2 and gives the next letter. An ended level does not wait, and the
  // letters left run out one per Update.
  if (settledRun_ < 2 && !LevelEnded(s)) return;
  // The letter is used up whatever the result, so one that is skipped or unknown does not hold up
  // the rest.
  GiveAction(s, actions[next_++], nullptr);
  settledRun_ = 0;
}

bool LevelEnded(const MapPlayer* board) {
  return board && board->panel.ended();
}

bool LevelEnded(const Scene& scene) { return LevelEnded(scene.FindObjectOfType<MapPlayer>()); }

bool BoardSettledOnce(const MapPlayer* board, const GameFlow* rules) {
  // Without a board, rules or player tank the answer stays false, so a caller that waits for a
  // settled board needs a limit of its own.
  if (!board || !rules || !board->playerTank) return false;
  // A paused board is settled once nothing moves under its menu, so that
  // the letter after P (another P, or one the pause refuses) is given.
  return board->playerTank->Idle() && !rules->HasQueuedShot() && !board->victoryRunning;
}

bool BoardSettledOnce(const Scene& scene) {
  return BoardSettledOnce(scene.FindObjectOfType<MapPlayer>(), scene.FindObjectOfType<GameFlow>());
}

ReplayResult ReadBoard(const Scene& scene) {
  ReplayResult r;
  const MapPlayer* board = scene.FindObjectOfType<MapPlayer>();
  const MapData* map = scene.FindObjectOfType<MapData>();
  if (!board || !map) return Failure(r, "no level-player screen");
  if (board->panel.victory())
    r.outcome = "victory";
  else if (board->panel.defeat())
    r.outcome = "defeat";
  r.moves = board->moves;
  r.shots = board->shots;
  if (const TankController* t = board->playerTank) {
    r.gas = t->gas;
    r.energy = t->energy;
    r.infiniteGas = t->infiniteGas;
    r.infiniteEnergy = t->infiniteEnergy;
    Vec2i c = RoundToCell(t->gameObject()->position());
    r.player = {c.x, c.y, t->facing(), t->gameObject()->activeInHierarchy()};
  }
  r.enemies = board->enemies;
  r.beacons = board->beacons;
  r.sizeX = map->sizeX;
  r.sizeY = map->sizeY;
  r.grounds = map->grounds;
  r.walls = map->walls;
  // Only direct children are listed, inactive ones included, with `active` telling them apart. A
  // block holds its code in a field, while for other objects it is parsed from the name.
  for (const GameObject* o : board->gameObject()->children()) {
    ReplayObject ro;
    ro.tag = o->tag;
    if (const Block* b = o->GetComponent<Block>())
      ro.code = b->blockIndex;
    else
      ro.code = CodeFromName(o->name);
    Vec2i c = RoundToCell(o->position());
    ro.x = c.x;
    ro.y = c.y;
    ro.active = o->activeInHierarchy();
    r.objects.push_back(ro);
  }
  return r;
}

ReplayResult RunReplay(const MapData& map, const std::string& actions) {
  ReplaySession session;
  std::string why;
  if (!session.Install(map, &why)) return Failure({}, why);
  return Play(session, actions);
}

ReplayResult RunReplay(const std::string& mapPath, const std::string& actions) {
  ReplaySession session;
  std::string why;
  // A refused map returns before any screen is opened, so its result holds the reason and
  // otherwise only defaults.
  if (!session.Install(mapPath, &why)) return Failure({}, why);
  return Play(session, actions);
}

}  // namespace gb
