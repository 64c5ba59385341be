#include "solver/solver.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/engine.hpp"
#include "engine/heap.hpp"
#include "engine/scene.hpp"
#include "movement/tank_controller.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"
#include "solver/fixed_parts.hpp"
#include "solver/state_index.hpp"
#include "solver/state_key.hpp"

namespace gb {

namespace {

using dir::ActionOf;
using dir::kLetters;
constexpr uint32_t kNoParent = UINT32_MAX;
// A settled board that cannot be saved yet (a routine still running) gets
// this many more frames to come to rest.
constexpr int kMaxRestFrames = 600;
// The most turns a state may keep instead of a saved screen of its own.
constexpr int kMaxTurns = 6;

struct Cost {
  int moves = 0, shots = 0;
  auto operator<=>(const Cost&) const = default;
};

// Turns the chain of turns left behind: of a run of turns only the last one
// counts, and none when it faces the way the tank already did.
std::string Shorten(const std::string& path, int facing) {
  std::string out;
  std::size_t i = 0;
  while (i < path.size()) {
    const char c = path[i];
    const int d = ActionOf(c);
    if (d == 4 || d == facing) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t j = i;
    int last = d;
    while (j < path.size()) {
      const int e = ActionOf(path[j]);
      if (e == 4 || e == (j == i ? facing : last)) break;
      last = e;
      ++j;
    }
    if (last != facing) out.push_back(kLetters[last]);
    facing = last;
    i = j;
  }
  return out;
}

class Solver {
 public:
  Solver(ReplaySession& session, const SolverLimits& limits, std::string prefix)
      : session_(session), limits_(limits), prefix_(std::move(prefix)) {}
  // Opens the board and plays the prefix. False when that already gives
  // the answer (or an error): the search has nothing to do.
  bool Begin();
  // Expands states until `until` has passed (always at least one), or the
  // search ends; true once it has ended. It picks up where the last call
  // stopped.
  bool Step(std::chrono::steady_clock::time_point until);
  void Cancel() { cancelled_ = stopped_ = true; }
  // Once the search has ended: lets go of the stored screens, a part at a
  // time, until `until` has passed; true once all are gone.
  bool FreeStored(std::chrono::steady_clock::time_point until);
  // The answer, once Begin or Step said there is no more to do.
  SolverResult Finish();
  int startFacing() const { return startFacing_; }
  uint64_t expanded() const { return result_.states; }
  std::size_t stored() const { return nodes_.size(); }
  // Seconds spent in Begin and Step so far.
  double spent() const { return spent_; }

 private:
  using Snapshot = std::shared_ptr<SceneSnapshot>;
  // How to put a state back on the screen: restore `snapshot`, then play
  // `turns` (none: the snapshot is the state's own).
  struct Recipe {
    const Snapshot* snapshot = nullptr;
    const char* turns = nullptr;
    int count = 0;
  };
  struct Node {
    uint32_t parent = kNoParent;
    char letter = 0;
    bool expanded = false;
    bool won = false;
    // The states its turns lead to are all known at its cost: it was
    // reached in a run of turns that offered every facing of its state.
    bool turnsKnown = false;
    uint8_t turnCount = 0;
    char turns[kMaxTurns] = {};
    Cost cost;
    // Held while the node waits: its own saved screen, or (with turns) the
    // one those turns are played from, shared with the state saved there.
    Snapshot snapshot;
  };

  // The child reached from the current screen; false for a branch that
  // cannot be followed (the board never settled or cannot be saved).
  // Plays one action from the screen as it stands and offers the state it
  // leads to. Returns the node of that state (new, improved or known), or
  // kNoParent for a defeat or a branch that cannot be followed (counted).
  // With `lazy`, a new or improved state at rest keeps that recipe instead
  // of a saved screen.
  uint32_t Play(uint32_t parent, int action, const Recipe* lazy = nullptr);
  // Expands a waiting state: the move, the shot and the three turns from it.
  // With `onScreen`, the screen shows that state already, played just as
  // its recipe plays it. Returns the state the last turn reached when that
  // one can go next the same way (kNoParent otherwise; on an error, with
  // the error set).
  uint32_t Expand(uint32_t id, bool onScreen);
  // The three turns from the state on the screen (state `id`, facing
  // `facing`, held on `snapshot` and played back with `back`), `turns`
  // being its own run so far (room for three more). Returns the state the
  // last turn reached when that one can go next, as Expand does.
  uint32_t PlayTurns(uint32_t id, const Cost& cost, int facing, const Snapshot& snapshot, const Recipe& back,
                     char* turns, int count);
  // Adds or improves the node of the board now on the screen; the screen is
  // saved (or its recipe kept) only when the node is new or cheaper than before.
  uint32_t Offer(uint32_t parent, char letter, const Cost& cost, bool won, const Recipe* lazy);
  // Gives the node what puts its state back: the screen now shown saved, or
  // the recipe when there is one and the screen is at rest. False when the
  // screen cannot be saved.
  bool Store(Node& n, const Recipe* lazy);
  Snapshot SaveScreen();
  // Puts the recipe's state on the screen; false when a turn never settles.
  bool Rebuild(const Recipe& r);
  // Drops one hold on a saved screen; the last one gives its storage to
  // the next save.
  void Release(Snapshot& snapshot);
  // The index's key of a state key, in a buffer reused from call to call.
  std::string_view IndexKey(const StateKey& k);
  std::string PathTo(uint32_t node) const;
  // Whether the board now on the screen has the key of node `id`.
  bool SameState(uint32_t id);
  // Counts what was added to the store since the last call.
  void CountStore();
  bool OutOfTime() const;
  bool Start();

  ReplaySession& session_;
  SolverLimits limits_;
  // Played before the search begins (SolveAfter); the answer starts with it.
  std::string prefix_;
  std::optional<StateKeyReader> reader_;
  MapPlayer* board_ = nullptr;
  std::vector<Node> nodes_;
  StateIndex index_;
  std::unordered_map<std::string, uint32_t> terrains_;
  const std::string* lastTerrain_ = nullptr;  // a key of terrains_ (their addresses stay put)
  uint32_t lastTerrainId_ = 0;
  uint64_t lastTerrainReading_ = 0;
  std::string indexKey_;
  std::map<Cost, std::vector<uint32_t>> open_;
  BoardSaves saves_;
  std::vector<Snapshot> spare_;
  // The saved screen of the state being expanded: a save shares with it
  // whatever the action played from it left as it was.
  const SceneSnapshot* base_ = nullptr;
  StateKey scratch_;
  std::size_t bytes_ = 0, peakBytes_ = 0, storeBytes_ = 0;
  int startFacing_ = 1;
  bool full_ = false;
  bool extraFrames_ = false;  // a save had to wait for the screen to come to rest
  uint64_t lostBranches_ = 0;
  // Where the search stands between calls of Step: the layer being worked
  // on is open_'s first, and this is the next entry of it to take.
  std::size_t layerPos_ = 0;
  std::optional<uint32_t> winner_;
  bool stopped_ = false, cancelled_ = false;
  bool answered_ = false;  // the prefix ended the level: its verdict stands
  // Time counts only while the search runs, not between its slices.
  double spent_ = 0;
  // The nodes whose saved screens FreeStored has yet to let go of.
  std::size_t freeFrom_ = SIZE_MAX;
  bool freedInParts_ = false;
  std::chrono::steady_clock::time_point sliceStart_ = std::chrono::steady_clock::now();
  SolverResult result_;
};

bool Solver::OutOfTime() const {
  return spent_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - sliceStart_).count() >
         limits_.seconds;
}

std::string_view Solver::IndexKey(const StateKey& k) {
  // Most actions leave the terrain as it was: the last one is checked first.
  if (!lastTerrain_ || k.terrainReading != lastTerrainReading_) {
    lastTerrainReading_ = k.terrainReading;
    auto [it, added] = terrains_.try_emplace(k.terrain, static_cast<uint32_t>(terrains_.size()));
    if (added) bytes_ += k.terrain.capacity() + 64;
    lastTerrain_ = &it->first;
    lastTerrainId_ = it->second;
  }
  std::string& key = indexKey_;
  key.resize(sizeof(uint32_t));
  std::memcpy(key.data(), &lastTerrainId_, sizeof(uint32_t));
  key += k.objects;
  return key;
}

void Solver::CountStore() {
  // The nodes in use (their room is reserved up front, and untouched room
  // takes no memory), the index and a queue entry per node; saved screens
  // are counted apart, once each however many hold them.
  const std::size_t store = nodes_.size() * sizeof(Node) + index_.bytes() + nodes_.size() * sizeof(uint32_t);
  bytes_ += store - storeBytes_;
  storeBytes_ = store;
  peakBytes_ = std::max(peakBytes_, bytes_);
}

Solver::Snapshot Solver::SaveScreen() {
  Scene& scene = session_.scene();
  Snapshot s;
  if (!spare_.empty()) {
    s = std::move(spare_.back());
    spare_.pop_back();
  } else {
    s = std::make_shared<SceneSnapshot>();
  }
  bool saved = scene.SaveInto(*s, nullptr, base_);
  for (int extra = 0; !saved && extra < kMaxRestFrames; ++extra) {
    extraFrames_ = true;
    session_.Step();
    saved = scene.SaveInto(*s, nullptr, base_);
  }
  if (!saved) {
    if (spare_.size() < 4) spare_.push_back(std::move(s));
    return nullptr;
  }
  bytes_ += s->ApproximateBytes();
  peakBytes_ = std::max(peakBytes_, bytes_);
  return s;
}

void Solver::Release(Snapshot& snapshot) {
  if (!snapshot) return;
  if (snapshot.use_count() == 1) {
    bytes_ -= snapshot->ApproximateBytes();
    // A few are enough: an expansion frees one and saves at most four.
    if (spare_.size() < 4) {
      spare_.push_back(std::move(snapshot));
      return;
    }
  }
  snapshot.reset();
}

bool Solver::Store(Node& n, const Recipe* lazy) {
  Release(n.snapshot);
  n.turnCount = 0;
  if (lazy && session_.scene().AtRest()) {
    n.snapshot = *lazy->snapshot;
    n.turnCount = static_cast<uint8_t>(lazy->count);
    std::copy(lazy->turns, lazy->turns + lazy->count, n.turns);
    return true;
  }
  n.snapshot = SaveScreen();
  return n.snapshot != nullptr;
}

bool Solver::Rebuild(const Recipe& r) {
  saves_.Restore(**r.snapshot);
  for (int i = 0; i < r.count; ++i) {
    // A turn is put back at once, without the frames a played one waits
    // out (pictures only); the caller checks the key where it matters.
    const int action = ActionOf(r.turns[i]);
    if (session_.TurnAtOnce(action)) continue;
    session_.GiveAction(action);
    if (!session_.Settle()) return false;
  }
  return true;
}

uint32_t Solver::Offer(uint32_t parent, char letter, const Cost& cost, bool won, const Recipe* lazy) {
  reader_->Read(scratch_);
  const std::string_view key = IndexKey(scratch_);
  const uint32_t known = index_.Find(key);
  if (known != StateIndex::kNone) {
    Node& n = nodes_[known];
    if (n.expanded || !(cost < n.cost)) return known;
    // A cheaper way to a waiting state: it now waits in the cheaper layer
    // (where the states its turns lead to may not be known yet).
    n.turnsKnown = false;
    if (won) {
      Release(n.snapshot);
      n.turnCount = 0;
    } else if (!Store(n, lazy)) {
      ++lostBranches_;
      return kNoParent;
    }
    n.parent = parent;
    n.letter = letter;
    n.cost = cost;
    open_[cost].push_back(known);
    return known;
  }
  if (nodes_.size() >= limits_.maxStates) {
    full_ = true;
    return kNoParent;
  }
  Node n;
  n.parent = parent;
  n.letter = letter;
  n.cost = cost;
  n.won = won;
  if (!won && !Store(n, lazy)) {
    ++lostBranches_;
    return kNoParent;
  }
  const uint32_t id = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(std::move(n));
  index_.Add(key, id);
  CountStore();
  open_[cost].push_back(id);
  return id;
}

uint32_t Solver::Play(uint32_t parent, int action, const Recipe* lazy) {
  ++result_.simulated;
  // A turn takes effect at once (as in Rebuild); the rest is played frame
  // by frame. (A move faces the way the tank does: never taken at once.)
  if (action == dir::kFire || !session_.TurnAtOnce(action)) {
    session_.GiveAction(action);
    if (!session_.Settle()) {
      ++lostBranches_;
      return kNoParent;
    }
  }
  const Cost cost{board_->moves, board_->shots};
  Scene& scene = session_.scene();
  if (session_.Ended()) {
    // A defeat ends the branch (the search never undoes); a victory waits
    // in its layer like any state, so that a cheaper one can still come first.
    if (ReadBoard(scene).outcome != "victory") return kNoParent;
    return Offer(parent, kLetters[action], cost, true, nullptr);
  }
  return Offer(parent, kLetters[action], cost, false, lazy);
}

bool Solver::SameState(uint32_t id) {
  reader_->Read(scratch_);
  return index_.Find(IndexKey(scratch_)) == id;
}

std::string Solver::PathTo(uint32_t node) const {
  std::string path;
  for (uint32_t n = node; n != kNoParent && nodes_[n].parent != kNoParent; n = nodes_[n].parent)
    path.push_back(nodes_[n].letter);
  std::reverse(path.begin(), path.end());
  return path;
}

uint32_t Solver::PlayTurns(uint32_t id, const Cost& cost, int facing, const Snapshot& snapshot, const Recipe& back,
                           char* turns, int count) {
  // The three turns one after the other, each from the one before: a
  // turn only changes the facing, so this reaches the same three states
  // with one restore instead of three. The path keeps the turns it took;
  // Shorten drops the ones a later turn overrides. A state a turn leads
  // to keeps no saved screen of its own: it keeps this state's and the
  // turns played from it, and is played again when its turn comes.
  Rebuild(back);
  extraFrames_ = false;
  uint32_t from = id, last = kNoParent;
  uint32_t reached[4];
  int reachedCount = 0;
  bool all = true;
  for (int action = 0; action < 4; ++action) {
    if (action == facing) continue;
    turns[count++] = kLetters[action];
    // Only while every turn so far was played as the recipe will play
    // it again: no frames waited out for a save in between.
    const Recipe lazy{&snapshot, turns, count};
    const bool exact = !extraFrames_ && count <= kMaxTurns;
    const uint32_t next = Play(from, action, exact ? &lazy : nullptr);
    last = exact ? next : kNoParent;
    if (next == kNoParent || nodes_[next].won) {
      last = kNoParent;
      all = false;
      break;
    }
    reached[reachedCount++] = next;
    from = next;
  }
  // Every facing of this state is known now at this cost (the driven
  // tank faced one of the four, or none: then no turn was left out).
  if (all && facing >= 0 && facing < 4) {
    for (int i = 0; i < reachedCount; ++i) {
      Node& m = nodes_[reached[i]];
      if (!m.expanded && m.cost == cost) m.turnsKnown = true;
    }
  }
  // The state on the screen now, when its recipe is the one just played:
  // waiting, in this layer, held on this very saved screen with these turns.
  if (last == kNoParent) return kNoParent;
  const Node& m = nodes_[last];
  const bool asPlayed = !m.expanded && m.cost == cost && m.snapshot == snapshot && m.turnCount == count &&
                        std::equal(m.turns, m.turns + count, turns);
  return asPlayed ? last : kNoParent;
}

uint32_t Solver::Expand(uint32_t id, bool onScreen) {
  // (Nodes are added below: no reference to one is held across a Play.)
  Node& n = nodes_[id];
  n.expanded = true;
  ++result_.states;
  const Cost cost = n.cost;
  const bool turnsKnown = n.turnsKnown;
  Snapshot snapshot = std::move(n.snapshot);
  char turns[kMaxTurns + 3];
  int count = n.turnCount;
  std::copy(n.turns, n.turns + count, turns);
  // A state reached by a run of turns is played again with the last of
  // them only (the run leaves nothing but that facing, which the key
  // checks; the answer drops the overridden turns the same way), and with
  // the whole run should the key ever differ.
  const Recipe whole{&snapshot, turns, count};
  const Recipe brief = count > 1 ? Recipe{&snapshot, turns + count - 1, 1} : whole;
  Recipe back = brief;
  base_ = snapshot.get();
  if (!onScreen) {
    bool same = Rebuild(brief) && (count == 0 || SameState(id));
    if (!same && count > 1) {
      back = whole;
      same = Rebuild(whole) && SameState(id);
    }
    if (!same) {
      result_.error = "a state played again from its turns is not the state it was";
      base_ = nullptr;
      Release(snapshot);
      return kNoParent;
    }
  }
  // It is played again so for each of the three tries below: cheaper than
  // saving it once more.
  const TankController* driven = session_.DrivenTank();
  const int facing = driven ? driven->facing() : -1;
  // The move and the shot from the state itself.
  if (facing >= 0 && facing < 4) {
    // A move that changed nothing the rules read and cost nothing (into a
    // wall, out of gas) leaves the state itself on the screen: the shot is
    // played from there. Only the frames it took differ, as when a state
    // is played again from its turns.
    const uint32_t moved = Play(id, facing);
    if (!(moved == id && board_->moves == cost.moves && board_->shots == cost.shots && session_.scene().AtRest()))
      Rebuild(back);
  }
  Play(id, 4);
  // A state reached by a full run of turns plays none: they lead back to
  // that run's states, at the same cost.
  const uint32_t onNext = turnsKnown ? kNoParent : PlayTurns(id, cost, facing, snapshot, back, turns, count);
  base_ = nullptr;
  Release(snapshot);
  return onNext;
}

bool Solver::Begin() {
  sliceStart_ = std::chrono::steady_clock::now();
  const bool more = Start();
  spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - sliceStart_).count();
  return more;
}

bool Solver::Start() {
  session_.Open();
  Scene& scene = session_.scene();
  board_ = scene.FindObjectOfType<MapPlayer>();
  reader_.emplace(scene);
  if (!board_ || !reader_->valid()) {
    result_.error = "no level-player screen";
    return false;
  }
  board_->undo.keepHistory = false;
  if (!session_.Settle()) {
    result_.error = "board never settled";
    return false;
  }
  if (const TankController* driven = session_.DrivenTank()) startFacing_ = driven->facing();
  for (char c : prefix_) {
    if (session_.Ended()) break;
    const int action = ActionOf(c);
    if (action < 0) {
      result_.error = std::string("unknown action letter '") + c + "' in the prefix";
      return false;
    }
    session_.GiveAction(action);
    if (!session_.Settle()) {
      result_.error = "board never settled after the prefix";
      return false;
    }
  }
  if (LevelEnded(scene)) {
    const bool won = ReadBoard(scene).outcome == "victory";
    result_.verdict = won ? SolverResult::Verdict::Solvable : SolverResult::Verdict::Unsolvable;
    if (won) {
      result_.actions = prefix_;
      result_.moves = board_->moves;
      result_.shots = board_->shots;
    }
    answered_ = true;
    return false;
  }
  // Saved screens hold the board and what the rules change; the rest of
  // the screen stays as it is across restores.
  if (!saves_.Prepare(session_, &result_.error)) return false;
  // Room for every node the limit allows, so that the nodes are never moved
  // (nor held twice while they are); pages never written take no memory.
  nodes_.reserve(std::min<std::size_t>(limits_.maxStates, std::size_t{1} << 22));
  if (Offer(kNoParent, 0, {board_->moves, board_->shots}, false, nullptr) == kNoParent) {
    result_.error = "the board cannot be saved at the start";
    return false;
  }
  return true;
}

bool Solver::Step(std::chrono::steady_clock::time_point until) {
  sliceStart_ = std::chrono::steady_clock::now();
  bool first = true;
  while (!open_.empty() && !winner_ && !stopped_) {
    const Cost cost = open_.begin()->first;
    // Zero-cost turns append to this very layer while it is worked on (a
    // map's entries stay where they are; only the vector may move).
    std::vector<uint32_t>& layer = open_.begin()->second;
    for (; layerPos_ < layer.size() && !stopped_; ++layerPos_) {
      if (!first && std::chrono::steady_clock::now() >= until) {
        spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - sliceStart_).count();
        return false;
      }
      first = false;
      uint32_t id = layer[layerPos_];
      bool onScreen = false;
      // A state that the last turn of an expansion reached, played exactly
      // as its recipe plays it, is still on the screen: it goes next, with
      // no restore.
      for (;;) {
        Node& n = nodes_[id];
        if (n.expanded || n.cost != cost) break;  // taken already, or moved to a cheaper layer
        if (n.won) {
          winner_ = id;
          break;
        }
        if (full_ || OutOfTime()) {
          stopped_ = true;
          break;
        }
        const uint32_t next = Expand(id, onScreen);
        if (!result_.error.empty()) {
          stopped_ = true;
          break;
        }
        if (next == kNoParent) break;
        id = next;
        onScreen = true;
      }
      if (winner_) break;
    }
    if (winner_ || stopped_) break;
    open_.erase(open_.begin());
    layerPos_ = 0;
  }
  spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - sliceStart_).count();
  return true;
}

bool Solver::FreeStored(std::chrono::steady_clock::time_point until) {
  // Half the time for letting go, half for the heap to hand the memory back
  // (else it goes back in one lump, at some later free).
  const auto start = std::chrono::steady_clock::now();
  const auto freeUntil = start + (until - start) / 2;
  if (freeFrom_ == nodes_.size()) {
    // The index and the terrains are not read again.
    spare_.clear();
    index_ = StateIndex();
    terrains_.clear();
  }
  // From the newest (the oldest were expanded: they hold no saved screen).
  while (freeFrom_ > 0) {
    for (int i = 0; i < 256 && freeFrom_ > 0; ++i) nodes_[--freeFrom_].snapshot.reset();
    if (std::chrono::steady_clock::now() >= freeUntil) break;
  }
  // Freed in one call, it all goes back in one lump anyway.
  if (freeFrom_ > 0) freedInParts_ = true;
  if (freedInParts_) ReturnFreedHeap();
  return freeFrom_ == 0;
}

SolverResult Solver::Finish() {
  freeFrom_ = nodes_.size();
  result_.stored = nodes_.size();
  result_.peakStoredBytes = peakBytes_;
  if (!result_.error.empty() || answered_) return result_;
  if (winner_) {
    result_.verdict = SolverResult::Verdict::Solvable;
    result_.actions = prefix_ + PathTo(*winner_);
    result_.moves = nodes_[*winner_].cost.moves;
    result_.shots = nodes_[*winner_].cost.shots;
  } else if (cancelled_) {
    result_.stopReason = "cancelled";
  } else if (stopped_ || full_) {
    result_.stopReason = full_ ? "the state limit was reached" : "the time limit was reached";
  } else if (lostBranches_ > 0) {
    result_.stopReason = std::to_string(lostBranches_) + " branch(es) never came to rest";
  } else {
    result_.verdict = SolverResult::Verdict::Unsolvable;
  }
  return result_;
}

bool Wins(const SolverResult& r, const ReplayResult& replay) {
  return replay.error.empty() && replay.outcome == "victory" && replay.moves == r.moves && replay.shots == r.shots;
}

// The found string must win, with the same counts, when the replay plays it
// from the start; anything else is a fault of the search, never a result.
// The string with its idle turns taken out is tried first.
template <class MapSource>
void Check(SolverResult& r, const MapSource& map, int startFacing) {
  if (r.verdict != SolverResult::Verdict::Solvable) return;
  const std::string shortened = Shorten(r.actions, startFacing);
  if (shortened != r.actions && Wins(r, RunReplay(map, shortened))) {
    r.actions = shortened;
    return;
  }
  const ReplayResult replay = RunReplay(map, r.actions);
  if (Wins(r, replay)) return;
  r.error = "the solution \"" + r.actions + "\" (" + std::to_string(r.moves) + " moves, " +
            std::to_string(r.shots) + " shots) replays as " + replay.outcome + " with " +
            std::to_string(replay.moves) + " moves, " + std::to_string(replay.shots) + " shots" +
            (replay.error.empty() ? "" : " (" + replay.error + ")");
  r.verdict = SolverResult::Verdict::Unknown;
}

// The game's shared state is swapped for the search's own while the search
// runs: its headless session starts from a clean one, and the game's (the
// progress it holds, the screen it came from) must come back untouched when
// the search runs between the frames of a live screen.
class SharedStateScope {
 public:
  explicit SharedStateScope(Data& own) : own_(own) { std::swap(Data::Instance(), own_); }
  ~SharedStateScope() { std::swap(Data::Instance(), own_); }
  SharedStateScope(const SharedStateScope&) = delete;
  SharedStateScope& operator=(const SharedStateScope&) = delete;

 private:
  Data& own_;
};

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

struct SolverSearch::Impl {
  std::variant<std::string, MapData> source;
  SolverLimits limits;
  Data shared;
  std::unique_ptr<ReplaySession> session;
  std::unique_ptr<Solver> solver;
  SolverResult result;
  bool done = false;
  // The search has ended and its answer is taken; what it stored is let go
  // of over the next slices, so that no frame waits for all of it.
  bool ending = false, freed = false;
  double seconds = 0;  // spent inside this search's calls

  void Begin(std::string prefix) {
    const auto start = std::chrono::steady_clock::now();
    {
      SharedStateScope scope(shared);
      session = std::make_unique<ReplaySession>();
      std::string why;
      const bool installed = std::visit([&](const auto& map) { return session->Install(map, &why); }, source);
      if (!installed) {
        result.error = why;
        session.reset();
        done = true;
      } else {
        solver = std::make_unique<Solver>(*session, limits, std::move(prefix));
        if (!solver->Begin()) End();
      }
    }
    seconds += SecondsSince(start);
    result.seconds = seconds;
  }
  // Takes the answer and checks a found line by replaying it from the
  // start; the session goes, and its memory with it. Runs in the scope.
  void End() {
    if (!ending) result = solver->Finish();
    ending = true;
    Close();
  }
  // The rest of the ending, once the answer is taken: the session goes, and
  // a found line is checked.
  void Close() {
    const int startFacing = solver->startFacing();
    solver.reset();
    session.reset();
    if (result.error.empty()) std::visit([&](const auto& map) { Check(result, map, startFacing); }, source);
    done = true;
  }
};

SolverSearch::SolverSearch(const MapData& map, const SolverLimits& limits, std::string prefix)
    : impl_(std::make_unique<Impl>()) {
  impl_->source = map;
  impl_->limits = limits;
  impl_->Begin(std::move(prefix));
}

SolverSearch::SolverSearch(const std::string& mapPath, const SolverLimits& limits, std::string prefix)
    : impl_(std::make_unique<Impl>()) {
  impl_->source = mapPath;
  impl_->limits = limits;
  impl_->Begin(std::move(prefix));
}

SolverSearch::~SolverSearch() {
  if (!impl_->solver && !impl_->session) return;
  SharedStateScope scope(impl_->shared);
  impl_->solver.reset();
  impl_->session.reset();
}

bool SolverSearch::Step(double seconds) {
  Impl& s = *impl_;
  if (s.done) return true;
  const auto start = std::chrono::steady_clock::now();
  {
    SharedStateScope scope(s.shared);
    const auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(std::max(0.0, seconds)));
    if (!s.ending && s.solver->Step(until)) {
      s.result = s.solver->Finish();
      s.ending = true;
    }
    // The check of a found line takes a slice of its own when this one is
    // used up (every call goes on with the ending).
    if (s.ending) {
      if (s.freed) {
        s.Close();
      } else if (s.solver->FreeStored(until)) {
        s.freed = true;
        if (std::chrono::steady_clock::now() < until) s.Close();
      }
    }
  }
  s.seconds += SecondsSince(start);
  s.result.seconds = s.seconds;
  return s.done;
}

bool SolverSearch::done() const { return impl_->done; }

void SolverSearch::Cancel() {
  Impl& s = *impl_;
  if (s.done) return;
  SharedStateScope scope(s.shared);
  s.solver->Cancel();
  s.End();
}

uint64_t SolverSearch::statesSearched() const {
  return impl_->solver ? impl_->solver->expanded() : impl_->result.states;
}

std::size_t SolverSearch::statesStored() const {
  return impl_->solver ? impl_->solver->stored() : impl_->result.stored;
}

double SolverSearch::progress() const {
  const Impl& s = *impl_;
  if (s.done) return 1;
  const double byStates =
      s.limits.maxStates ? static_cast<double>(s.solver->stored()) / static_cast<double>(s.limits.maxStates) : 0;
  const double byTime = s.limits.seconds > 0 ? s.solver->spent() / s.limits.seconds : 0;
  return std::clamp(std::max(byStates, byTime), 0.0, 1.0);
}

const SolverResult& SolverSearch::result() const { return impl_->result; }

namespace {

template <class MapSource>
SolverResult SolveFrom(const MapSource& map, const SolverLimits& limits, const std::string& prefix = {}) {
  const auto start = std::chrono::steady_clock::now();
  SolverSearch search(map, limits, prefix);
  while (!search.Step(3600)) {
  }
  SolverResult r = search.result();
  r.seconds = SecondsSince(start);
  return r;
}

}  // namespace

SolverResult Solve(const std::string& mapPath, const SolverLimits& limits) { return SolveFrom(mapPath, limits); }
SolverResult Solve(const MapData& map, const SolverLimits& limits) { return SolveFrom(map, limits); }
SolverResult SolveAfter(const MapData& map, const std::string& prefix, const SolverLimits& limits) {
  return SolveFrom(map, limits, prefix);
}
SolverResult SolveAfter(const std::string& mapPath, const std::string& prefix, const SolverLimits& limits) {
  return SolveFrom(mapPath, limits, prefix);
}

const char* VerdictText(SolverResult::Verdict v) {
  switch (v) {
    case SolverResult::Verdict::Solvable: return "true";
    case SolverResult::Verdict::Unsolvable: return "false";
    default: return "unknown";
  }
}

}  // namespace gb
