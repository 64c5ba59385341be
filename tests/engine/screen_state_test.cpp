// Screens: opening one replaces the previous; a screen at rest saves and
// restores exactly.

#include <gtest/gtest.h>

#include <algorithm>

#include "test_components.hpp"

using namespace gb;
using gbtest::Counter;

namespace {

// A shared singleton outside every screen, like the game's shared state.
struct Shared {
  int opened = 0;
};

// Wanders randomly and keeps a pointer to another object, so restoring has
// to bring back references, the random stream and positions.
class Walker : public ComponentBase<Walker> {
 public:
  GameObject* buddy = nullptr;
  const GameObject* spawnTemplate = nullptr;
  int spawned = 0;
  void Update() override {
    int r = services().random().Range(0, 10);
    Vec3 p = gameObject()->position();
    gameObject()->SetPosition({p.x + float(r % 3) - 1, p.y, 0});
    if (r == 7 && spawnTemplate) {
      Instantiate(spawnTemplate, p, 0, nullptr);
      ++spawned;
    }
    if (r == 3 && buddy) buddy->SetActive(!buddy->activeSelf());
  }
  void RemapReferences(const ReferenceMap& m) override { m.Fix(buddy); }
};

void BuildScreen(Scene& s) {
  GameObject* tmpl = s.CreateTemplate("spawn");
  tmpl->AddComponent<Counter>();
  tmpl->AddComponent<CircleCollider>();
  GameObject* buddy = nullptr;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = s.CreateObject("w" + std::to_string(i));
    o->SetPosition({float(i), float(i % 4), 0});
    o->AddComponent<CircleCollider>();
    auto* w = o->AddComponent<Walker>();
    w->buddy = buddy;
    w->spawnTemplate = tmpl;
    o->AddComponent<Counter>();
    buddy = o;
  }
}

// The walkers' screen, opened and stepped twice.
void OpenWalkers(HeadlessHost& host) {
  host.engine().RegisterScreen(3, BuildScreen);
  host.engine().OpenScreen(3);
  host.Step(2);
}

std::string Describe(const Scene& s) {
  std::string out;
  for (const auto& o : s.objects()) {
    out += o->name + (o->activeSelf() ? "+" : "-") + std::to_string(int(o->position().x)) + "," +
           std::to_string(int(o->position().y));
    if (auto* c = o->GetComponent<Counter>()) out += "#" + std::to_string(c->value);
    out += " ";
  }
  for (int y = -2; y < 6; ++y)
    for (int x = -30; x < 50; ++x)
      out += std::to_string(s.physics().OverlapCircle({float(x), float(y)}, 0.25f).size());
  return out;
}

}  // namespace

TEST(Screens, OpeningAScreenDestroysThePreviousOnesObjects) {
  static Shared shared;  // outlives every screen
  gbtest::Journal journal;
  HeadlessHost host;
  struct Opener : ComponentBase<Opener> {
    void Update() override { engine().OpenScreen(1); }
  };
  host.engine().RegisterScreen(0, [&](Scene& s) {
    ++shared.opened;
    auto* r = s.CreateObject("old")->AddComponent<gbtest::Recorder>();
    r->journal = &journal;
    r->name = "old";
    s.CreateObject("opener")->AddComponent<Opener>();
  });
  host.engine().RegisterScreen(1, [&](Scene& s) {
    ++shared.opened;
    s.CreateObject("new");
  });
  host.engine().OpenScreen(0);
  host.Step();
  EXPECT_EQ(host.engine().screenNumber(), 1);
  EXPECT_EQ(journal.back(), "old.OnDestroy");
  EXPECT_EQ(host.scene().FindObjectByName("old"), nullptr);
  ASSERT_NE(host.scene().FindObjectByName("new"), nullptr);
  EXPECT_EQ(shared.opened, 2);
  EXPECT_FALSE(host.engine().OpenScreen(7));
  EXPECT_TRUE(host.services().log().Contains(LogLevel::Error, "No screen number 7."));
}

TEST(Screens, SavedAndRestoredScreenStepsOnIdentically) {
  HeadlessHost host;
  host.engine().RegisterScreen(2, BuildScreen);
  host.engine().OpenScreen(2);
  host.Step(5);
  std::string why;
  auto snap = host.scene().Save(&why);
  ASSERT_TRUE(snap) << why;
  std::size_t objectsAtSave = host.scene().objects().size();

  host.Step(40);
  std::string first = Describe(host.scene());
  ASSERT_GT(host.scene().objects().size(), objectsAtSave) << "the run should have spawned objects";

  host.scene().Restore(*snap);
  EXPECT_EQ(host.scene().objects().size(), objectsAtSave);
  host.Step(40);
  EXPECT_EQ(Describe(host.scene()), first);
}

TEST(Screens, SaveRefusesAScreenWithRunningRoutines) {
  struct Sleeper : ComponentBase<Sleeper> {
    Routine Nap() { co_await Frames{5}; }
  };
  HeadlessHost host;
  host.engine().RegisterScreen(0, [](Scene&) {});
  host.engine().OpenScreen(0);
  auto* s = host.scene().CreateObject("s")->AddComponent<Sleeper>();
  s->StartRoutine(s->Nap());
  std::string why;
  EXPECT_FALSE(host.scene().Save(&why));
  EXPECT_FALSE(why.empty());
  host.Step(6);
  EXPECT_TRUE(host.scene().Save());
}

TEST(Screens, KeptOutObjectsAreLeftAsTheyAreByARestore) {
  HeadlessHost host;
  OpenWalkers(host);
  Scene& s = host.scene();
  // A kept-out tree, and a saved parent with one kept-out child among its
  // saved ones.
  GameObject* fixed = s.CreateObject("fixed");
  fixed->SetKeptOutOfSnapshots(true);
  fixed->AddComponent<CircleCollider>();
  fixed->AddComponent<Counter>();
  GameObject* below = s.CreateObject("below", fixed);
  GameObject* board = s.CreateObject("board");
  s.CreateObject("first", board);
  GameObject* label = s.CreateObject("label", board);
  label->SetKeptOutOfSnapshots(true);
  GameObject* gone = s.CreateObject("gone", board);
  gone->SetKeptOutOfSnapshots(true);
  GameObject* last = s.CreateObject("last", board);
  last->AddComponent<Counter>();
  host.Step();
  auto snap = s.Save();
  ASSERT_TRUE(snap);
  EXPECT_LT(snap->objectCount(), s.objects().size());
  const std::string savedPart = [&] {
    std::string out;
    for (const auto& o : s.objects())
      if (!o->keptOutOfSnapshots()) out += o->name + std::to_string(int(o->position().x)) + " ";
    return out;
  }();

  host.Step(3);
  GameObject* madeInKept = s.CreateObject("made in kept", below);
  GameObject* keptUnderBoard = s.CreateObject("kept under board", board);
  keptUnderBoard->SetKeptOutOfSnapshots(true);
  s.CreateObject("made in board", board);
  s.CreateObject("made at the root");
  s.Destroy(gone);
  host.Step();
  label->SetActive(false);
  const int counted = fixed->GetComponent<Counter>()->value;
  const Vec3 fixedAt = fixed->position();

  s.Restore(*snap);
  // The saved part is back; the kept-out part is as it was before the restore.
  std::string restoredPart;
  for (const auto& o : s.objects())
    if (!o->keptOutOfSnapshots()) restoredPart += o->name + std::to_string(int(o->position().x)) + " ";
  EXPECT_EQ(restoredPart, savedPart);
  EXPECT_EQ(s.FindObjectByName("made in board", true), nullptr);
  EXPECT_EQ(s.FindObjectByName("made at the root", true), nullptr);
  EXPECT_EQ(s.FindObjectByName("gone", true), nullptr);
  EXPECT_EQ(fixed->GetComponent<Counter>()->value, counted);
  EXPECT_EQ(fixed->position().x, fixedAt.x);
  EXPECT_FALSE(label->activeInHierarchy());
  ASSERT_TRUE(madeInKept->alive());
  EXPECT_EQ(madeInKept->parent(), below);
  std::string children;
  for (const GameObject* c : board->children()) children += c->name + ",";
  EXPECT_EQ(children, "first,label,last,kept under board,");
  for (std::size_t i = 1; i < s.objects().size(); ++i)
    EXPECT_LT(s.objects()[i - 1]->id(), s.objects()[i]->id()) << "creation order";
  EXPECT_GT(s.CreateObject("after")->id(), keptUnderBoard->id());
  const auto hits = s.physics().OverlapCircle(fixedAt.xy(), 0.1f);
  EXPECT_TRUE(std::count_if(hits.begin(), hits.end(), [&](auto* c) { return c->gameObject() == fixed; }) == 1)
      << "a kept-out collider stays indexed where it is";

  // Both parts play on: the kept-out counter goes on from where it was.
  host.Step();
  EXPECT_GT(fixed->GetComponent<Counter>()->value, counted);
}

// Children of an object marked so are short-lived pictures: no save holds
// them, and a restore removes them all, those older than the save too,
// while their holder and the saved part come back as usual.
TEST(Screens, ARestoreDropsChildrenOfADroppingHolder) {
  HeadlessHost host;
  OpenWalkers(host);
  Scene& s = host.scene();
  GameObject* rules = s.CreateObject("rules");
  GameObject* holder = s.CreateObject("pictures", rules);
  holder->SetKeptOutOfSnapshots(true);
  holder->SetChildrenDroppedByRestore(true);
  s.CreateObject("old picture", holder)->AddComponent<Counter>();
  GameObject* asleep = s.CreateObject("inactive picture", holder);
  asleep->AddComponent<Counter>();
  asleep->SetActive(false);  // its Counter waits to start
  host.Step();
  auto snap = s.Save();
  ASSERT_TRUE(snap);
  const std::size_t saved = snap->objectCount();
  s.CreateObject("new picture", holder)->AddComponent<Counter>();
  s.CreateObject("new board object");
  host.Step();

  s.Restore(*snap);
  // (Removed objects are gone for good: they are looked for, not touched.)
  for (const char* name : {"old picture", "inactive picture", "new picture", "new board object"})
    EXPECT_EQ(s.FindObjectByName(name, true), nullptr) << name;
  EXPECT_TRUE(holder->alive());
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_EQ(rules->childCount(), 1u);
  std::size_t savedNow = 0;
  for (const auto& o : s.objects()) savedNow += !o->keptOutOfSnapshots();
  EXPECT_EQ(savedNow, saved);
  // Nothing left waits on a removed object (the sanitizer build would
  // see it): activating something and stepping on runs cleanly.
  GameObject* later = s.CreateObject("later");
  later->AddComponent<Counter>();
  later->SetActive(false);
  later->SetActive(true);
  host.Step(3);
  EXPECT_TRUE(later->GetComponent<Counter>()->started());
}

// A search restores snapshots of different branches in any order. An
// object one branch made (and saved) is older than a snapshot saved later
// on another branch that never held it: restoring that snapshot removes it
// all the same, with its collider, whichever part of the screen is kept out.
TEST(Screens, ARestoreRemovesWhatAnotherBranchMadeBeforeTheSave) {
  for (bool keepSomething : {false, true}) {
    SCOPED_TRACE(keepSomething ? "with a kept-out object" : "everything saved");
    HeadlessHost host;
    host.engine().RegisterScreen(0, [](Scene&) {});
    host.engine().OpenScreen(0);
    host.Step();
    Scene& s = host.scene();
    if (keepSomething) s.CreateObject("camera")->SetKeptOutOfSnapshots(true);
    GameObject* board = s.CreateObject("board");
    host.Step();
    auto start = s.Save();
    ASSERT_TRUE(start);

    // One branch leaves a wreck on the board and is saved with it.
    GameObject* wreck = s.CreateObject("wreck", board);
    wreck->SetPosition({3, 0, 0});
    wreck->AddComponent<CircleCollider>();
    s.CreateObject("wreck armour", wreck);
    host.Step();
    auto withWreck = s.Save();
    ASSERT_TRUE(withWreck);

    // Another branch makes more objects than that one did, and is saved.
    s.Restore(*start);
    for (const char* name : {"crate", "shard", "spark"}) s.CreateObject(name, board);
    host.Step();
    auto other = s.Save();
    ASSERT_TRUE(other);

    s.Restore(*withWreck);
    ASSERT_NE(s.FindObjectByName("wreck"), nullptr);
    EXPECT_EQ(s.physics().OverlapCircle({3, 0}, 0.25f).size(), 1u);
    s.Restore(*other);
    EXPECT_EQ(s.FindObjectByName("wreck", true), nullptr);
    EXPECT_EQ(s.FindObjectByName("wreck armour", true), nullptr);
    EXPECT_TRUE(s.physics().OverlapCircle({3, 0}, 0.25f).empty()) << "no collider of a removed object answers";
    std::string children;
    for (const GameObject* c : board->children()) children += c->name + ",";
    EXPECT_EQ(children, "crate,shard,spark,");
    host.Step(2);
    s.Restore(*withWreck);
    ASSERT_NE(s.FindObjectByName("wreck"), nullptr);
    EXPECT_EQ(s.physics().OverlapCircle({3, 0}, 0.25f).size(), 1u);
  }
}
