/*
 * Runs coroutines in steps: Start takes over the handle and resumes it, each co_await reaches
 * Suspend, which records the wait, and two passes per frame resume the routines whose wait is
 * over. BeginFrame must come before a frame's passes, since timed waits are measured against its
 * values. Routines may start or stop others while they run, so entries are looked up again by id
 * afterwards.
 */
#include "engine/routine.hpp"

#include <algorithm>
#include <cassert>

namespace gb {

void Routine::Awaiter::await_suspend(Handle) const noexcept {
  promise->scheduler->Suspend(promise->id, wait);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.h_;
  // The entry owns the coroutine from here on; left set, the parameter's destructor would destroy
  // it as well.
  routine.h_ = {};
  if (!h) return 0;
  RoutineId id = nextId_++;
  // Both fields must be set before the first resume, because the first co_await uses them. The
  // initial suspend holds the body back until then.
  h.promise().scheduler = this;
  h.promise().id = id;
  Entry e;
  e.handle = h;
  e.owner = owner;
  entries_.emplace(id, e);
  Resume(id);  // runs up to its first wait
  // The id may already be dead, if the routine returned without waiting.
  return id;
}

void RoutineScheduler::Suspend(RoutineId id, RoutineWait wait) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  e.wait = wait;
  switch (wait.kind) {
    case RoutineWait::Kind::EndOfFrame:
      // With endPass_ at 7, a wait made during the end pass gets 8 and one made outside it gets 7.
      e.endPass = inEndPass_ ? endPass_ + 1 : endPass_;
      break;
    case RoutineWait::Kind::Frames:
      // Stored as an absolute target: Frames{3} awaited in frame 10 is due once frame_ reaches 13.
      e.wait.value = static_cast<int64_t>(frame_) + wait.value;
      break;
    case RoutineWait::Kind::Seconds:
      e.wait.value = now_ + wait.value;
      break;
    case RoutineWait::Kind::None:
      break;
  }
}

void RoutineScheduler::Resume(RoutineId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.running = true;
  it->second.wait = {};
  Routine::Handle h = it->second.handle;
  h.resume();
  // The map may have changed while the routine ran; look the entry up again.
  it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.running = false;
  // A finished routine rests at its final suspend point, so its frame still has to be destroyed
  // here.
  if (h.done() || it->second.cancelled) Erase(it);
}

void RoutineScheduler::Erase(std::unordered_map<RoutineId, Entry>::iterator it) {
  Routine::Handle h = it->second.handle;
  // The entry goes first: destroying the frame runs the destructors of the routine's locals, and a
  // Stop from one of them must not find it again.
  entries_.erase(it);
  if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // Only a suspended coroutine may be destroyed, so a running one is marked and Resume erases it.
  if (it->second.running) {
    it->second.cancelled = true;  // destroyed once it hands control back
  } else {
    Erase(it);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (entries_.empty()) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.owner == owner) {
      if (it->second.running) {
        it->second.cancelled = true;
      } else {
        Erase(it);
      }
    }
    it = next;
  }
}

void RoutineScheduler::Clear() {
  // Newest first, like locals going out of scope.
  std::vector<RoutineId> ids;
  for (const auto& [id, e] : entries_) ids.push_back(id);
  std::sort(ids.begin(), ids.end(), std::greater<>());
  // Walks copied ids, since a destructor run here may remove other entries.
  for (RoutineId id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    Routine::Handle h = it->second.handle;
    assert(!it->second.running && "a routine cannot clear the scheduler it runs on");
    entries_.erase(it);
    if (h) h.destroy();
  }
}

bool RoutineScheduler::IsAlive(RoutineId id) const {
  auto it = entries_.find(id);
  // A cancelled routine counts as dead even while it is still running to its next wait.
  return it != entries_.end() && !it->second.cancelled;
}

std::size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
  std::size_t n = 0;
  for (const auto& [id, e] : entries_)
    if (e.owner == owner && !e.cancelled) ++n;
  return n;
}

void RoutineScheduler::BeginFrame(uint64_t frame, int64_t nowMicros) {
  frame_ = frame;
  now_ = nowMicros;
}

void RoutineScheduler::ResumeTimed() {
  if (entries_.empty()) return;
  scratch_.clear();
  for (const auto& [id, e] : entries_) {
    // Resuming a coroutine that is not suspended is undefined.
    if (e.running || e.cancelled) continue;
    if ((e.wait.kind == RoutineWait::Kind::Frames && static_cast<int64_t>(frame_) >= e.wait.value) ||
        (e.wait.kind == RoutineWait::Kind::Seconds && now_ >= e.wait.value))
      scratch_.push_back(id);
  }
  std::vector<RoutineId> due;
  // The walk uses a local list, so nothing a routine triggers can change it through scratch_.
  due.swap(scratch_);
  std::sort(due.begin(), due.end());
  for (RoutineId id : due) {
    auto it = entries_.find(id);
    // A routine stopped or re-scheduled by an earlier one in this pass is skipped.
    if (it == entries_.end() || it->second.cancelled) continue;
    const RoutineWait& w = it->second.wait;
    bool stillDue = (w.kind == RoutineWait::Kind::Frames && static_cast<int64_t>(frame_) >= w.value) ||
                    (w.kind == RoutineWait::Kind::Seconds && now_ >= w.value);
    if (stillDue) Resume(id);
  }
  // Hands the storage back for the next pass.
  if (scratch_.capacity() < due.capacity()) scratch_.swap(due);
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndPass_ = true;
  if (!entries_.empty()) {
    std::vector<RoutineId> due;
    for (const auto& [id, e] : entries_)
      if (!e.running && !e.cancelled && e.wait.kind == RoutineWait::Kind::EndOfFrame && e.endPass == endPass_)
        due.push_back(id);
    std::sort(due.begin(), due.end());
    for (RoutineId id : due) {
      auto it = entries_.find(id);
      if (it == entries_.end() || it->second.cancelled) continue;
      if (it->second.wait.kind == RoutineWait::Kind::EndOfFrame && it->second.endPass == endPass_) Resume(id);
    }
  }
  inEndPass_ = false;
  // Advances only after the pass, so waits tagged endPass_ + 1 during it match the next one.
  ++endPass_;
}

}  // namespace gb
