#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math.hpp"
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

// Cells are found by rounding positions; the inline rounding must agree with
// std::lround everywhere a board position can be, halves and the floats
// just beside them included.
TEST(Overlap, CellRoundingAgreesWithLround) {
  std::vector<float> values = {0.f, -0.f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 23.5f, 0.49999997f, -0.49999997f,
                               0.50000006f, 1e6f + 0.5f, -1e6f - 0.5f, 8388607.5f, 16777216.f};
  for (float v = -30.f; v <= 30.f; v += 0.0625f) values.push_back(v);
  for (float v : values) {
    for (float w : {v, std::nextafter(v, 1e9f), std::nextafter(v, -1e9f)})
      EXPECT_EQ(gb::RoundHalfAway(w), static_cast<int>(std::lround(w))) << w;
  }
}
