// The frame timing the rules build on: deferred deactivation, routines and
// their waits, Start/OnEnable/OnDisable bookkeeping.

#include <gtest/gtest.h>

#include "test_components.hpp"

using namespace gb;
using gbtest::Journal;
using gbtest::Recorder;

namespace {

// Deactivates its object at the end of the frame, the way board objects
// that were hit go away: still there for the rest of the frame.
class DeferredDeactivator : public ComponentBase<DeferredDeactivator> {
 public:
  int requests = 0;
  void Request() {
    ++requests;
    StartRoutine(Deactivate());
  }
  Routine Deactivate() {
    co_await EndOfFrame{};
    gameObject()->SetActive(false);
  }
};

// Counts colliders at a cell every Update.
class Prober : public ComponentBase<Prober> {
 public:
  Vec2 cell;
  std::vector<std::size_t> seen;
  std::function<void()> beforeProbe;
  void Update() override {
    if (beforeProbe) beforeProbe();
    seen.push_back(scene().physics().OverlapCircle(cell, 0.25f).size());
  }
};

struct Fixture {
  Journal journal;  // outlives the host: teardown still writes to it
  HeadlessHost host;
  Fixture() {
    host.engine().RegisterScreen(0, [](Scene&) {});
    host.engine().OpenScreen(0);
  }
  Scene& scene() { return host.scene(); }
  GameObject* Make(const std::string& name) {
    GameObject* o = scene().CreateObject(name);
    auto* r = o->AddComponent<Recorder>();
    r->journal = &journal;
    r->name = name;
    return o;
  }
};

}  // namespace

TEST(FrameTiming, DeferredDeactivationStaysVisibleUntilTheFrameEnds) {
  Fixture f;
  GameObject* target = f.scene().CreateObject("target");
  target->AddComponent<CircleCollider>();
  auto* deact = target->AddComponent<DeferredDeactivator>();
  // The prober is created first, so its Update runs before and after the
  // request in later frames; a second prober runs after the request.
  GameObject* p1 = f.scene().CreateObject("early");
  auto* early = p1->AddComponent<Prober>();
  GameObject* p2 = f.scene().CreateObject("late");
  auto* late = p2->AddComponent<Prober>();
  int frame = 0;
  early->beforeProbe = [&] {
    if (++frame == 2) {
      deact->Request();
      deact->Request();  // a second request in the same frame
    }
  };
  Recorder* rec = target->AddComponent<Recorder>();
  rec->journal = &f.journal;
  rec->name = "target";
  f.host.Step(3);
  EXPECT_EQ(early->seen, (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_EQ(late->seen, (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "target.OnDisable"), 1);
}

TEST(FrameTiming, EndOfFrameResumesAfterEveryUpdate) {
  struct Waiter : ComponentBase<Waiter> {
    Journal* j = nullptr;
    void Update() override {
      j->push_back("first.Update");
      if (!started_) {
        started_ = true;
        StartRoutine(Body());
      }
    }
    Routine Body() {
      j->push_back("routine.begin");  // runs at once, up to the first wait
      co_await EndOfFrame{};
      j->push_back("routine.end-of-frame");
      co_await EndOfFrame{};
      j->push_back("routine.end-of-next-frame");
    }
    bool started_ = false;
  };
  Fixture f;
  f.scene().CreateObject("w")->AddComponent<Waiter>()->j = &f.journal;
  f.Make("second");
  f.host.Step(2);
  Journal expect{"second.Start",  "first.Update",  "routine.begin", "second.Update",
                 "routine.end-of-frame", "first.Update", "second.Update",
                 "routine.end-of-next-frame"};
  EXPECT_EQ(f.journal, expect);
}

TEST(FrameTiming, FrameAndRealTimeWaits) {
  struct Timed : ComponentBase<Timed> {
    std::vector<uint64_t> framesSeen;
    std::vector<int64_t> timesSeen;
    Routine Frames3() {
      co_await Frames{3};
      framesSeen.push_back(engine().frameCount());
      co_await Frames{1};
      framesSeen.push_back(engine().frameCount());
    }
    Routine Seconds() {
      co_await SecondsRealtime{0.4};
      timesSeen.push_back(engine().frameTimeMicros());
    }
  };
  Fixture f;
  auto* t = f.scene().CreateObject("t")->AddComponent<Timed>();
  f.host.Step();  // frame 1
  t->StartRoutine(t->Frames3());
  int64_t startedAt = f.host.engine().frameTimeMicros();
  t->StartRoutine(t->Seconds());
  // Frames are 16.667 ms apart on the host's clock: 0.4 s have passed at the
  // 24th frame after the start (400.008 ms), not the 23rd (383.3 ms).
  f.host.Step(30);
  EXPECT_EQ(t->framesSeen, (std::vector<uint64_t>{4, 5}));
  ASSERT_EQ(t->timesSeen.size(), 1u);
  EXPECT_EQ(t->timesSeen[0] - startedAt, 24 * f.host.frameMicros());

  // A slow frame rate: real time, not frames, decides.
  t->timesSeen.clear();
  f.host.SetFrameMicros(250'000);
  f.host.Step();
  t->StartRoutine(t->Seconds());
  startedAt = f.host.engine().frameTimeMicros();
  f.host.Step(3);
  ASSERT_EQ(t->timesSeen.size(), 1u);
  EXPECT_EQ(t->timesSeen[0] - startedAt, 500'000);
}

TEST(FrameTiming, DeactivationStopsRoutinesAndReactivationEnables) {
  struct Looper : ComponentBase<Looper> {
    int ticks = 0;
    Routine Loop() {
      for (;;) {
        co_await Frames{1};
        ++ticks;
      }
    }
  };
  Fixture f;
  GameObject* parent = f.Make("parent");
  GameObject* child = f.scene().CreateObject("child", parent);
  auto* childRec = child->AddComponent<Recorder>();
  childRec->journal = &f.journal;
  childRec->name = "child";
  auto* looper = child->AddComponent<Looper>();
  f.host.Step();
  looper->StartRoutine(looper->Loop());
  f.host.Step(3);
  EXPECT_EQ(looper->ticks, 3);
  f.journal.clear();

  parent->SetActive(false);  // the child goes inactive with it
  EXPECT_EQ(f.journal, (Journal{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_EQ(f.scene().routines().size(), 0u);
  f.host.Step(3);
  EXPECT_EQ(looper->ticks, 3);
  EXPECT_EQ(looper->StartRoutine(looper->Loop()), 0u) << "inactive objects start no routine";

  f.journal.clear();
  parent->SetActive(true);
  parent->SetActive(true);  // already active: nothing more
  EXPECT_EQ(f.journal, (Journal{"parent.OnEnable", "child.OnEnable"}));
  f.host.Step(2);
  EXPECT_EQ(looper->ticks, 3) << "a stopped routine stays stopped";
}

TEST(FrameTiming, InstantiatedObjectsStartOnTheNextFrame) {
  struct Spawner : ComponentBase<Spawner> {
    const GameObject* original = nullptr;
    GameObject* made = nullptr;
    void Update() override {
      if (!made) made = Instantiate(original, {3, 4, 0}, 90, nullptr);
    }
  };
  Fixture f;
  GameObject* tmpl = f.scene().CreateTemplate("tmpl");
  auto* tr = tmpl->AddComponent<Recorder>();
  tr->journal = &f.journal;
  tr->name = "copy";
  auto* spawner = f.scene().CreateObject("spawner")->AddComponent<Spawner>();
  spawner->original = tmpl;
  f.host.Step();
  EXPECT_EQ(f.journal, (Journal{"copy.OnEnable"})) << "OnEnable at once, Start waits";
  f.host.Step();
  EXPECT_EQ(f.journal, (Journal{"copy.OnEnable", "copy.Start", "copy.Update"}));
  EXPECT_EQ(tr->updates, 0) << "the template never runs";
  EXPECT_EQ(spawner->made->position(), (Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(spawner->made->rotation(), 90);
}

TEST(FrameTiming, LowerStartOrdersStartFirstAndUpdatesKeepCreationOrder) {
  // An early starter, made from a template so that copies carry the order.
  struct Early : ComponentBase<Early, Recorder> {
    Early() { startOrder_ = -1; }
  };
  Fixture f;
  GameObject* tmpl = f.scene().CreateTemplate("tmpl");
  tmpl->AddComponent<Early>();
  auto add = [&](const std::string& name, bool early) {
    Recorder* r = early ? f.scene().Instantiate(tmpl, {0, 0, 0}, 0, nullptr)->GetComponent<Early>()
                        : f.scene().CreateObject(name)->AddComponent<Recorder>();
    r->journal = &f.journal;
    r->name = name;
  };
  add("a", false);
  add("b", true);
  add("c", false);
  add("d", true);
  f.host.Step();
  EXPECT_EQ(f.journal, (Journal{"b.Start", "d.Start", "a.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                "d.Update"}));
}

TEST(FrameTiming, CopiesAreIndependent) {
  Fixture f;
  GameObject* tmpl = f.scene().CreateTemplate("tmpl");
  tmpl->tag = "Block";
  tmpl->AddComponent<gbtest::Counter>();
  GameObject* kid = f.scene().CreateTemplate("kid", tmpl);
  kid->AddComponent<CircleCollider>();
  GameObject* a = f.scene().Instantiate(tmpl, {0, 0, 0}, 0, nullptr);
  GameObject* b = f.scene().Instantiate(tmpl, {5, 5, 0}, 0, nullptr);
  a->GetComponent<gbtest::Counter>()->value = 42;
  a->tag = "Changed";
  a->GetChild(0)->SetActive(false);
  EXPECT_EQ(b->GetComponent<gbtest::Counter>()->value, 0);
  EXPECT_EQ(tmpl->GetComponent<gbtest::Counter>()->value, 0);
  EXPECT_EQ(b->tag, "Block");
  EXPECT_TRUE(b->GetChild(0)->activeSelf());
  EXPECT_NE(a->GetChild(0), b->GetChild(0));
  EXPECT_EQ(b->GetChild(0)->position(), (Vec3{5, 5, 0}));
  // Only b's collider is live and findable; the template's never is.
  EXPECT_EQ(f.scene().physics().OverlapCircle({5, 5}, 0.25f).size(), 1u);
  EXPECT_EQ(f.scene().physics().OverlapCircle({0, 0}, 0.25f).size(), 0u);
}

TEST(FrameTiming, FindByTypeSeesInactiveOnlyWhenAsked) {
  Fixture f;
  f.Make("a");
  f.Make("b")->SetActive(false);
  EXPECT_EQ(f.scene().FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(f.scene().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(FrameTiming, DestroyHappensAtTheEndOfTheFrame) {
  struct Killer : ComponentBase<Killer> {
    GameObject* victim = nullptr;
    bool seenAfter = false;
    void Update() override {
      if (!victim) return;
      Destroy(victim);
      seenAfter = scene().FindObjectByName("victim") != nullptr;
      victim = nullptr;
    }
  };
  Fixture f;
  auto* k = f.scene().CreateObject("killer")->AddComponent<Killer>();
  k->victim = f.Make("victim");
  f.host.Step();
  EXPECT_TRUE(k->seenAfter);
  EXPECT_EQ(f.scene().FindObjectByName("victim"), nullptr);
  EXPECT_EQ(f.journal.back(), "victim.OnDestroy");
}

// Fixed steps of 0.02 s run before the Updates, as many as the time since
// the first frame holds (three frames of 1/60 s after it hold two and a
// half); a component with only an Update gets none, a copy runs its own.
TEST(FrameTiming, FixedStepsFollowTheClock) {
  struct Stepper : ComponentBase<Stepper> {
    int fixed = 0, updates = 0, fixedAtFirstUpdate = -1;
    void FixedUpdate() override { ++fixed; }
    void Update() override {
      if (updates++ == 0) fixedAtFirstUpdate = fixed;
    }
  };
  Fixture f;
  GameObject* o = f.scene().CreateObject("stepper");
  auto* stepper = o->AddComponent<Stepper>();
  auto* plain = o->AddComponent<Recorder>();
  f.host.Step(4);
  EXPECT_EQ(stepper->updates, 4);
  EXPECT_EQ(stepper->fixed, 2) << "0.05 s hold two whole fixed steps";
  EXPECT_EQ(stepper->fixedAtFirstUpdate, 0) << "the first frame has no time behind it";
  EXPECT_EQ(plain->updates, 4);
  auto* copy = f.scene().Instantiate(o)->GetComponent<Stepper>();
  f.host.Step(3);
  EXPECT_GT(copy->fixed, 0) << "a copy runs its fixed steps too";
}

// Notices from outside services reach the game between frames: after the
// input latch (a key pressed for this frame is seen), before the starts of
// the frame; one posted while they are delivered waits for the next frame.
TEST(FrameTiming, NoticesComeAfterTheLatchAndBeforeStarts) {
  Fixture f;
  NoticeQueue& q = f.host.engine().notices();
  f.Make("old");
  f.host.Step();
  f.journal.clear();
  f.Make("new");
  f.host.input().FeedKey(Key::Space, true);
  q.Post([&] {
    f.journal.push_back(f.host.input().GetKeyDown(Key::Space) ? "notice.key" : "notice.nokey");
    q.Post([&] { f.journal.push_back("notice.again"); });
  });
  f.journal.push_back("posted");
  f.host.Step();
  EXPECT_EQ(f.journal, (Journal{"posted", "notice.key", "new.Start", "old.Update", "new.Update"}));
  f.journal.clear();
  f.host.Step();
  EXPECT_EQ(f.journal, (Journal{"notice.again", "old.Update", "new.Update"}));
}
