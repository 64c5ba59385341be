#include "screens/editor/map_check.hpp"

#include <algorithm>

#include "data/data.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/map_editor.hpp"

namespace gb {

namespace {

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void Show(Button* b, bool on) {
  if (b) Show(b->gameObject(), on);
}

// The solver's reason for giving up, as the verdict names it.
std::string GaveUpBecause(const std::string& stopReason) {
  if (stopReason.find("state limit") != std::string::npos) return "state";
  if (stopReason.find("time limit") != std::string::npos) return "time";
  return stopReason;
}

int VerdictIndex(SolverResult::Verdict v) {
  return v == SolverResult::Verdict::Solvable ? 0 : v == SolverResult::Verdict::Unsolvable ? 1 : 2;
}

}  // namespace

bool MapCheck::shown() const { return panel && panel->activeInHierarchy(); }

void MapCheck::Begin() {
  if (!editor || !editor->mapdata || phase_ == Phase::Running) return;
  result_ = SolverResult{};
  search_.reset();
  // The panel's dimmed screen takes the pointer: nothing is painted under it.
  Show(panel, true);
  // The map as it stands, texts and turrets included; a map the level
  // player could not be won on (or played at all) is not searched.
  MapData map;
  const int check = editor->MapAsItStands(map);
  if (check != 0) {
    ShowRefusal(editor_text::CheckRefused(check, editor->LanguageIndex()));
    return;
  }
  search_ = std::make_shared<SolverSearch>(map, limits);
  phase_ = Phase::Running;
  ShowRunning();
}

void MapCheck::Cancel() {
  // The search stops here and the panel goes; its stored states (up to
  // hundreds of MB) are let go in the next frame, so that this one shows
  // the editor back before that work.
  retired_ = std::move(search_);
  result_ = SolverResult{};
  phase_ = Phase::Idle;
  Show(panel, false);
}

void MapCheck::Close() {
  if (phase_ == Phase::Running) return Cancel();
  phase_ = Phase::Idle;
  Show(panel, false);
}

bool MapCheck::Escape() {
  if (!shown()) return false;
  Close();
  return true;
}

void MapCheck::PlaySolution() {
  if (!editor || phase_ != Phase::Ended || result_.verdict != SolverResult::Verdict::Solvable) return;
  Data::Instance().editor.solution = result_.actions;
  // The level player plays the map as Test does; if it does not open (the
  // save failed, say), nothing waits for it.
  if (!editor->TestMap()) {
    Data::Instance().editor.solution.clear();
    return;
  }
  Show(panel, false);
  phase_ = Phase::Idle;
}

void MapCheck::Update() {
  retired_.reset();
  if (phase_ != Phase::Running || !search_) return;
  if (search_->Step(kSliceSeconds)) {
    result_ = search_->result();
    search_.reset();
    phase_ = Phase::Ended;
    ShowEnded();
    return;
  }
  const int lang = editor ? editor->LanguageIndex() : 0;
  if (barFill) barFill->anchorMax = {static_cast<float>(std::clamp(search_->progress(), 0.0, 1.0)), 1};
  if (detail) detail->text = editor_text::CheckProgress(search_->statesSearched(), lang);
}

void MapCheck::Layout(bool running, bool solvable) {
  Show(bar, running);
  Show(cancelButton, running);
  Show(closeButton, !running);
  Show(playButton, !running && solvable);
  // Without the bar the texts take its room too, a little lower.
  auto place = [](Label* l, float y) {
    if (l)
      if (auto* rt = l->gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition.y = y;
  };
  place(title, running ? -62.f : -84.f);
  place(detail, running ? -142.f : -170.f);
  // Close beside Play, or alone in the middle.
  if (closeButton)
    if (auto* rt = closeButton->gameObject()->GetComponent<RectTransform>())
      rt->anchoredPosition.x = solvable ? 130.f : 0.f;
}

void MapCheck::ShowRunning() {
  const int lang = editor ? editor->LanguageIndex() : 0;
  if (title) title->text = editor_text::Checking(lang);
  if (detail) detail->text = editor_text::CheckProgress(0, lang);
  if (barFill) barFill->anchorMax = {0, 1};
  Layout(true, false);
}

void MapCheck::ShowEnded() {
  const int lang = editor ? editor->LanguageIndex() : 0;
  const bool solvable = result_.verdict == SolverResult::Verdict::Solvable && result_.error.empty();
  if (title)
    title->text = editor_text::CheckVerdict(VerdictIndex(result_.verdict), GaveUpBecause(result_.stopReason),
                                            result_.error, limits.maxStates, limits.seconds, lang);
  std::string counts;
  if (solvable) counts = editor_text::CheckLine(result_.moves, result_.shots, lang) + "\n";
  counts += editor_text::CheckEffort(result_.states, result_.seconds, lang);
  if (detail) detail->text = counts;
  Layout(false, solvable);
}

void MapCheck::ShowRefusal(const std::string& why) {
  phase_ = Phase::Ended;
  if (title) title->text = why;
  if (detail) detail->text.clear();
  Layout(false, false);
}

}  // namespace gb
