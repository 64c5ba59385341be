#include "generator/line_trace.hpp"

#include <cmath>
#include <vector>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/game_flow.hpp"
#include "rules/turret_module_set.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"

namespace gb::gen {

namespace {

// The state of one board object that play can change.
struct Seen {
  int x = 0, y = 0;
  bool active = false;
  bool beaconOn = false;
  Vec4 modules{};
};

class Tracer {
 public:
  Tracer(ReplaySession& session, LineTrace& out) : session_(session), out_(out) {}

  void Look();

 private:
  ReplaySession& session_;
  LineTrace& out_;
  bool first_ = true;
  std::vector<int> grounds_, walls_;
  std::vector<Seen> objects_;
  int playerX_ = -1, playerY_ = -1;

  void Touch(std::optional<Mechanic> m) {
    if (m) out_.touched.set(static_cast<std::size_t>(*m));
  }
  void TouchObject(const ReplayObject& o) {
    if (o.tag == "Block")
      Touch(MechanicOfBlock(o.code));
    else
      Touch(MechanicOfTank(o.code));
  }
};

void Tracer::Look() {
  Scene& scene = session_.scene();
  const ReplayResult board = ReadBoard(scene);
  const MapPlayer* player = scene.FindObjectOfType<MapPlayer>();
  const GameFlow* rules = scene.FindObjectOfType<GameFlow>();
  if (!player || !rules) return;
  const TankController* driven = session_.DrivenTank();
  const GameObject* me = driven ? driven->gameObject() : nullptr;
  const auto& children = player->gameObject()->children();
  const int w = board.sizeX;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < board.sizeX && y < board.sizeY; };
  auto index = [&](int x, int y) { return static_cast<std::size_t>(x + w * y); };

  // Terrain that changed: what it was and what it became.
  if (!first_) {
    for (std::size_t i = 0; i < board.grounds.size() && i < grounds_.size(); ++i)
      if (board.grounds[i] != grounds_[i]) {
        Touch(MechanicOfGround(grounds_[i]));
        Touch(MechanicOfGround(board.grounds[i]));
      }
    for (std::size_t i = 0; i < board.walls.size() && i < walls_.size(); ++i)
      if (board.walls[i] != walls_[i]) {
        Touch(MechanicOfWall(walls_[i]));
        Touch(MechanicOfWall(board.walls[i]));
      }
  }

  // Objects: moved, destroyed or switched; and the ground they move over.
  std::vector<Seen> now(board.objects.size());
  for (std::size_t k = 0; k < board.objects.size() && k < children.size(); ++k) {
    const ReplayObject& o = board.objects[k];
    Seen& s = now[k];
    s.x = o.x;
    s.y = o.y;
    s.active = o.active;
    if (const Beacon* b = children[k]->GetComponent<Beacon>()) s.beaconOn = !b->deactivated;
    if (const TurretModuleSet* t = children[k]->GetComponent<TurretModuleSet>()) s.modules = t->modulesInfo;
    if (first_ || k >= objects_.size()) continue;  // made in play: what made it counts instead
    const Seen& was = objects_[k];
    const bool moved = was.x != s.x || was.y != s.y;
    if (moved && s.active && inside(s.x, s.y)) Touch(MechanicOfGround(board.grounds[index(s.x, s.y)]));
    if (children[k] == me) continue;
    if (moved || was.active != s.active || was.beaconOn != s.beaconOn || !(was.modules == s.modules))
      TouchObject(o);
  }

  // The player's tank: the ground of every cell it is seen on.
  if (board.player.active && (board.player.x != playerX_ || board.player.y != playerY_)) {
    playerX_ = board.player.x;
    playerY_ = board.player.y;
    if (!first_ && inside(playerX_, playerY_)) Touch(MechanicOfGround(board.grounds[index(playerX_, playerY_)]));
  }

  // Beams: the walls they cross or turn in, the objects they end against.
  for (const GameFlow::ShownSegment& p : rules->ShownSegments()) {
    const Vec2i c = p.cell;
    if (!inside(c.x, c.y)) continue;
    Touch(MechanicOfWall(board.walls[index(c.x, c.y)]));
    if (p.half) continue;
    const bool vertical = std::lround(p.angle / 90.f) % 2 != 0;
    for (int side = -1; side <= 1; side += 2) {
      const int nx = c.x + (vertical ? 0 : side), ny = c.y + (vertical ? side : 0);
      for (std::size_t k = 0; k < board.objects.size() && k < children.size(); ++k) {
        const ReplayObject& o = board.objects[k];
        if (o.active && o.x == nx && o.y == ny && children[k] != me && o.tag != "Beacon") TouchObject(o);
      }
    }
  }

  grounds_ = board.grounds;
  walls_ = board.walls;
  objects_ = std::move(now);
  first_ = false;
}

}  // namespace

LineTrace TraceLine(const MapData& map, const std::string& actions) {
  LineTrace out;
  ReplaySession session;
  std::string why;
  if (!session.Install(map, &why)) {
    out.error = why;
    return out;
  }
  session.Open();
  Tracer tracer(session, out);
  // Frame by frame, as the replay steps them: before each letter the board
  // settles (two settled frames in a row, or the level's end). `settled`
  // counts as the session does, so the same frames are stepped.
  auto settle = [&](int settled) {
    for (int frames = 0; frames < kMaxSettleFrames; ++frames) {
      tracer.Look();
      if (session.Ended() || settled >= 2) return session.Settle();
      session.Step();
      settled = BoardSettledOnce(session.scene()) ? settled + 1 : 0;
    }
    return false;
  };
  // The board is set up during the first frames: what it holds afterwards
  // is where the looking starts.
  if (!session.Settle()) {
    out.error = "board never settled";
    return out;
  }
  int settled = 2;
  for (char letter : actions) {
    if (!settle(settled)) {
      out.error = "board never settled";
      break;
    }
    const int action = dir::ActionOf(letter);
    if (action < 0) {
      out.error = std::string("unknown action letter '") + letter + "'";
      break;
    }
    if (session.Ended()) break;
    session.GiveAction(action);
    settled = BoardSettledOnce(session.scene()) ? 1 : 0;
  }
  if (out.error.empty() && !settle(settled)) out.error = "board never settled";
  const ReplayResult end = ReadBoard(session.scene());
  out.outcome = end.outcome;
  out.moves = end.moves;
  out.shots = end.shots;
  return out;
}

}  // namespace gb::gen
