#include "solver/next_action.hpp"

#include <string_view>
#include <utility>

#include "data/codes.hpp"

namespace gb {

namespace {

int LetterCode(char c) {
  const auto at = std::string_view(dir::kLetters).find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::optional<int> NextPress(const std::string& actions, const std::string& line, int startFacing, int facingNow) {
  // A letter that turns the tank changes nothing but the facing, and runs of
  // turns may be shortened; moves and shots (and the facing each is made
  // in) never are. So the line's moves and shots are the first ones of the
  // answer, and the press wanted is the one that makes the next.
  auto isAction = [](int code, int facing) { return code == dir::kFire || code == facing; };
  int events = 0;
  int facing = startFacing;
  for (char c : line) {
    const int code = LetterCode(c);
    if (code < 0) continue;
    if (isAction(code, facing))
      ++events;
    else
      facing = code;
  }
  facing = startFacing;
  for (char c : actions) {
    const int code = LetterCode(c);
    if (code < 0) continue;
    if (!isAction(code, facing)) {
      facing = code;
      continue;
    }
    if (events > 0) {
      --events;
      continue;
    }
    // A shot the other way needs a turn first; a move is pressed the same
    // whether the tank turns first or not.
    if (code == dir::kFire) return facing == facingNow ? dir::kFire : facing;
    return code;
  }
  return std::nullopt;
}

SolverLimits NextActionSearch::HintLimits() {
  SolverLimits limits;
  limits.seconds = kBudgetSeconds;
  limits.maxStates = kMaxStates;
  return limits;
}

NextActionSearch::NextActionSearch(const MapData& map, std::string line, int startFacing, int facingNow,
                                   const SolverLimits& limits)
    : line_(std::move(line)), startFacing_(startFacing), facingNow_(facingNow) {
  search_ = std::make_unique<SolverSearch>(map, limits, line_);
}

NextActionSearch::~NextActionSearch() = default;

NextActionSearch::Status NextActionSearch::Step(double seconds) {
  if (status_ != Status::Searching) return status_;
  ++steps_;
  if (search_->Step(seconds)) Finish();
  return status_;
}

void NextActionSearch::Cancel() {
  if (status_ != Status::Searching) return;
  search_->Cancel();
  status_ = Status::NotFound;
}

const SolverResult& NextActionSearch::result() const { return search_->result(); }

void NextActionSearch::Finish() {
  const SolverResult& r = search_->result();
  status_ = Status::NotFound;
  if (r.verdict != SolverResult::Verdict::Solvable || !r.error.empty()) return;
  if (const auto press = NextPress(r.actions, line_, startFacing_, facingNow_)) {
    action_ = *press;
    status_ = Status::Found;
  }
}

}  // namespace gb
