#include <gtest/gtest.h>

#include "test_components.hpp"

using namespace gb;

TEST(Overlap, RadiusReachesCellNeighboursAndCorners) {
  HeadlessHost host;
  host.engine().RegisterScreen(0, [](Scene& s) {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        s.CreateObject("c")->AddComponent<CircleCollider>()->gameObject()->SetPosition(
            {float(x), float(y), 0});
  });
  host.engine().OpenScreen(0);
  const auto& physics = host.scene().physics();
  struct Case {
    float radius;
    std::size_t found;
  };
  for (Case c : {Case{0.25f, 1}, Case{0.75f, 5}, Case{1.25f, 9}}) {
    SCOPED_TRACE(c.radius);
    EXPECT_EQ(physics.OverlapCircle({2, 2}, c.radius).size(), c.found);
  }
  // Corner cell: the missing neighbours are simply absent.
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1.25f).size(), 4u);
}

TEST(Overlap, StableOrderAndMovesSeenAtOnce) {
  HeadlessHost host;
  host.engine().RegisterScreen(0, [](Scene&) {});
  host.engine().OpenScreen(0);
  Scene& s = host.scene();
  GameObject* a = s.CreateObject("a");
  a->AddComponent<CircleCollider>();
  GameObject* b = s.CreateObject("b");
  b->AddComponent<CircleCollider>();
  b->SetPosition({1, 0, 0});
  a->SetPosition({1, 0, 0});  // moved after b: order stays creation order
  auto hits = s.physics().OverlapCircle({1, 0}, 0.25f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject(), a);
  EXPECT_EQ(hits[1]->gameObject(), b);
  EXPECT_TRUE(s.physics().OverlapCircle({0, 0}, 0.25f).empty());

  // A parent's move carries its children's colliders along.
  GameObject* parent = s.CreateObject("p");
  GameObject* kid = s.CreateObject("k", parent);
  kid->AddComponent<CircleCollider>();
  parent->SetPosition({7, 7, 0});
  EXPECT_EQ(s.physics().OverlapCircle({7, 7}, 0.25f).size(), 1u);
  kid->SetActive(false);
  EXPECT_TRUE(s.physics().OverlapCircle({7, 7}, 0.25f).empty());
}
