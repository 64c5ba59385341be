// A sprite batch draws what a sprite renderer per piece would draw, in the
// same places and the same order among the other sprites.

#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_list.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"
#include "platform/headless/headless.hpp"

using namespace gb;

namespace {

struct Piece {
  SpriteId sprite;
  Vec2 at;
  float rotation;
};
const std::vector<Piece> kPieces = {{7, {1, 0}, 0}, {8, {1, 0}, 90}, {7, {2, 3}, 270}, {9, {-1, 4}, 180}};

// What the world draws, less the creation numbers.
std::vector<std::vector<float>> World(const Scene& s) {
  DrawList list;
  BuildDrawList(s, {800, 600}, list);
  std::vector<std::vector<float>> out;
  for (const WorldDraw& d : list.world)
    out.push_back({float(d.sprite), d.position.x, d.position.y, d.rotation, d.scale.x, d.scale.y, d.color.a,
                   float(d.order)});
  return out;
}

// Under a moved holder, between a sprite made before and one made after
// (both of the pieces' order), and one of a lower order made last.
void Build(Scene& s, bool batched) {
  GameObject* holder = s.CreateObject("Holder");
  holder->SetPosition({2, 1, 0});
  s.CreateObject("Before", holder)->AddComponent<SpriteRenderer>(5, 4);
  if (batched) {
    GameObject* o = s.CreateObject("Batch", holder);
    auto* b = o->AddComponent<SpriteBatch>(4);
    b->color = Color(1, 1, 1, 0.5f);
    for (const Piece& p : kPieces) b->pieces.push_back({p.sprite, p.at, p.rotation});
  } else {
    for (const Piece& p : kPieces) {
      GameObject* o = s.CreateObject("Piece", holder);
      o->SetLocalPosition({p.at.x, p.at.y, 0});
      o->SetLocalRotation(p.rotation);
      o->AddComponent<SpriteRenderer>(p.sprite, 4)->color = Color(1, 1, 1, 0.5f);
    }
  }
  s.CreateObject("After", holder)->AddComponent<SpriteRenderer>(6, 4);
  s.CreateObject("Under", holder)->AddComponent<SpriteRenderer>(3, 2);
}

TEST(SpriteBatch, DrawsWhatASpriteAPieceWouldDrawInTheSameOrder) {
  HeadlessHost single, batched;
  single.engine().RegisterScreen(0, [](Scene& s) { Build(s, false); });
  batched.engine().RegisterScreen(0, [](Scene& s) { Build(s, true); });
  single.engine().OpenScreen(0);
  batched.engine().OpenScreen(0);
  const auto world = World(single.scene());
  ASSERT_EQ(world.size(), kPieces.size() + 3);
  EXPECT_EQ(World(batched.scene()), world);

  // Drawn anew: over the sprite made after it, as new copies would be.
  Scene& s = batched.scene();
  s.RenewDrawOrder(s.FindObjectByName("Batch"));
  const auto renewed = World(s);
  ASSERT_EQ(renewed.size(), world.size());
  EXPECT_EQ(renewed[2], world.back()) << "the sprite made after, now under the pieces";
  EXPECT_EQ(renewed.back(), world[world.size() - 2]) << "the last piece on top";

  // Hidden or empty: nothing drawn.
  s.FindObjectByName("Batch")->GetComponent<SpriteBatch>()->pieces.clear();
  EXPECT_EQ(World(s).size(), 3u);
}

}  // namespace
