// gridbeam_soak LETTERS MAP... [--seed N]: plays LETTERS random action
// letters in all over the maps (text form or .gsv), under whatever
// sanitizers the build has. The letters come in rounds of up to 40 on a
// fresh board; after each round that did not end in a victory the round is
// undone back to the start (a defeat first reopened by its undo), and the
// board must then be the start's again: grounds, walls, every object, the
// counters and the tank's cell. Prints what it played, how long it took and
// the peak memory; exits 1 on any difference.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "../game/outcome_level.hpp"
#include "board/map_player.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"

namespace {

using gbtest::BoardPicture;

// Moves and shots most of the time, now and then an undo, a redo, a pause
// or a frame's wait.
constexpr std::string_view kLetters = "DDDDUUUURRRRLLLLFFFFFZZYP.";
constexpr int kMostPerRound = 40;  // below the 50 snapshots undo keeps

struct Totals {
  long letters = 0, rounds = 0, wins = 0, defeats = 0, checked = 0, differences = 0, unsettled = 0;
};

// One letter, as the replay gives it; false when the board did not settle.
bool Give(gb::ReplaySession& session, char letter) {
  if (!session.Settle()) return false;
  const gb::ActionResult given = gb::GiveAction(session.scene(), letter, nullptr);
  if (given == gb::ActionResult::Given) {
    session.ActionGiven();
    session.Step();
  }
  return true;
}

void Round(const std::string& map, gb::Random& random, Totals& t) {
  gb::ReplaySession session;
  std::string why;
  if (!session.Install(map, &why)) {
    std::fprintf(stderr, "soak: %s: %s\n", map.c_str(), why.c_str());
    std::exit(2);
  }
  session.Open();
  if (!session.Settle()) {
    ++t.unsettled;
    return;
  }
  const BoardPicture start = gbtest::PictureOf(session.scene());
  const int count = random.Range(1, kMostPerRound + 1);
  std::string played;
  for (int k = 0; k < count; ++k) {
    const char letter = kLetters[static_cast<std::size_t>(random.Range(0, static_cast<int>(kLetters.size())))];
    played += letter;
    ++t.letters;
    if (!Give(session, letter)) {
      ++t.unsettled;
      return;
    }
  }
  ++t.rounds;
  if (!session.Settle()) {
    ++t.unsettled;
    return;
  }
  gb::MapPlayer& board = *session.scene().FindObjectOfType<gb::MapPlayer>();
  if (board.panel.victory()) {
    ++t.wins;
    return;
  }
  t.defeats += board.panel.defeat();
  if (board.paused) Give(session, 'P');
  for (int k = 0; k <= gb::MoveHistory::MAX_UNDOS && board.undo.history.currentState > 0; ++k) Give(session, 'Z');
  session.Settle();
  ++t.checked;
  const BoardPicture back = gbtest::PictureOf(session.scene());
  // Turning is free and takes no snapshot: undo brings back the facing of
  // the first move or shot, which need not be the start's.
  BoardPicture expected = start;
  expected.r.player.facing = back.r.player.facing;
  if (!(back == expected)) {
    ++t.differences;
    std::cerr << "soak: " << map << ": after \"" << played << "\" and undoing it all the board differs\n start: ";
    gbtest::PrintTo(start, &std::cerr);
    std::cerr << "\n now:   ";
    gbtest::PrintTo(back, &std::cerr);
    std::cerr << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> maps;
  long letters = 0;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!letters)
      letters = std::atol(argv[i]);
    else
      maps.push_back(a);
  }
  if (letters <= 0 || maps.empty()) {
    std::fprintf(stderr, "usage: gridbeam_soak LETTERS MAP... [--seed N]\n");
    return 2;
  }
  gb::Random random(seed);
  Totals t;
  const auto begin = std::chrono::steady_clock::now();
  for (std::size_t next = 0; t.letters < letters; ++next) Round(maps[next % maps.size()], random, t);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("soak: %ld letters in %ld rounds over %zu maps in %.1f s (%.0f letters/s), peak memory %.1f MiB\n",
              t.letters, t.rounds, maps.size(), seconds, static_cast<double>(t.letters) / seconds,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("soak: %ld rounds won, %ld undone from a defeat, %ld undone back to the start and checked, "
              "%ld differed, %ld never settled\n",
              t.wins, t.defeats, t.checked, t.differences, t.unsettled);
  return t.differences || t.unsettled ? 1 : 0;
}
