/*
 * Turns a Grade into a JSON object and back. GradeToJson leaves out members that have nothing to
 * say: an empty detail, the figures that belong to a line when there is none, and the points of a
 * map that was not kept. GradeFromJson therefore gives each member a default and can read any such
 * object. Enums and mechanic sets travel as names, which the small helpers look up again, so a new
 * refusal or fate must also be added to their lists.
 */
#include "grade_json.hpp"

#include <string>

namespace gb::gen {

namespace {

// Compares with the texts RefusalName gives, so the spelling lives in one place. Unknown text
// becomes Error, not None.
Refusal RefusalByName(const std::string& s) {
  for (Refusal r : {Refusal::None, Refusal::NotBuilt, Refusal::Unsolvable, Refusal::Unfinished, Refusal::WonByNothing,
                    Refusal::WonByOneShot, Refusal::TooClose, Refusal::Error})
    if (s == RefusalName(r)) return r;
  return Refusal::Error;
}

FirstMove::Fate FateByName(const std::string& s) {
  for (auto f : {FirstMove::Fate::Winnable, FirstMove::Fate::DeadEnd, FirstMove::Fate::Lost, FirstMove::Fate::Unknown})
    if (s == FateName(f)) return f;
  return FirstMove::Fate::Unknown;
}

// Names that MechanicByName does not know are skipped, and a value that is not an array gives an
// empty set.
MechanicSet SetFromJson(const nlohmann::json& j) {
  MechanicSet s;
  if (j.is_array())
    for (const auto& e : j)
      if (auto m = MechanicByName(e.get<std::string>())) s.set(static_cast<std::size_t>(*m));
  return s;
}

}  // namespace

nlohmann::ordered_json GradeToJson(const Grade& g) {
  nlohmann::ordered_json j;
  j["verdict"] = RefusalName(g.refusal);
  if (!g.detail.empty()) j["detail"] = g.detail;
  if (!g.line.empty()) {
    j["line"] = g.line;
    j["moves"] = g.moves;
    j["shots"] = g.shots;
  }
  j["states"] = g.states;
  if (!g.line.empty()) {
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (const FirstMove& f : g.firstMoves)
      moves.push_back({{"letters", f.letters}, {"fate", FateName(f.fate)}, {"states", f.states}});
    j["firstMoves"] = moves;
    j["deadEnds"] = g.deadEnds;
    j["unknownFirstMoves"] = g.unknownFirstMoves;
    // Rounds to three decimals by adding a half before the cast cuts off the rest: 0.12345 becomes
    // 123.95, then 123, then 0.123.
    j["deadEndShare"] = static_cast<double>(static_cast<int>(g.DeadEndShare() * 1000 + 0.5)) / 1000;
    j["touched"] = MechanicNames(g.touched);
  }
  j["onMap"] = MechanicNames(g.onMap);
  // Without these members the reader falls back to 0 for each of the points and for the
  // difficulty.
  if (g.kept()) {
    j["points"] = {{"length", g.points.length},
                   {"search", g.points.search},
                   {"deadEnds", g.points.deadEnds},
                   {"mechanics", g.points.mechanics},
                   {"total", g.points.total}};
    j["difficulty"] = g.points.difficulty;
  }
  j["seconds"] = static_cast<double>(static_cast<int>(g.seconds * 1000 + 0.5)) / 1000;
  return j;
}

Grade GradeFromJson(const nlohmann::json& j) {
  Grade g;
  g.refusal = RefusalByName(j.value("verdict", std::string("error")));
  g.detail = j.value("detail", std::string());
  g.line = j.value("line", std::string());
  g.moves = j.value("moves", 0);
  g.shots = j.value("shots", 0);
  g.states = j.value("states", uint64_t{0});
  if (j.contains("firstMoves"))
    for (const auto& f : j["firstMoves"])
      g.firstMoves.push_back({f.value("letters", std::string()), FateByName(f.value("fate", std::string())),
                              f.value("states", uint64_t{0})});
  g.deadEnds = j.value("deadEnds", 0);
  g.unknownFirstMoves = j.value("unknownFirstMoves", 0);
  if (j.contains("touched")) g.touched = SetFromJson(j["touched"]);
  if (j.contains("onMap")) g.onMap = SetFromJson(j["onMap"]);
  if (j.contains("points")) {
    const auto& p = j["points"];
    g.points.length = p.value("length", 0);
    g.points.search = p.value("search", 0);
    g.points.deadEnds = p.value("deadEnds", 0);
    g.points.mechanics = p.value("mechanics", 0);
    g.points.total = p.value("total", 0);
  }
  g.points.difficulty = j.value("difficulty", 0);
  g.seconds = j.value("seconds", 0.0);
  return g;
}

}  // namespace gb::gen
