// Screens: opening one replaces the previous; a screen at rest saves and
// restores exactly.

#include <gtest/gtest.h>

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
