/*
 * Files colliders by the one-unit cell under their centre and answers circle queries from the
 * cells in reach. Attach and Detach bring them in and out, and each collider remembers its bucket
 * key, so it can still be found after its object has moved. Queries test current centres but look
 * only in the recorded buckets, so a move must be reported through Moved or Place first.
 */
#include "engine/physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"

namespace gb {

Vec2 CircleCollider::worldCenter() const {
  const GameObject* o = gameObject();
  if (offset.x == 0 && offset.y == 0) return o->position().xy();
  return o->TransformPoint(offset);
}

bool CircleCollider::isActive() const { return isActiveAndEnabled(); }

void CircleCollider::Attach() { scene().physics().Add(this); }
void CircleCollider::Detach() { scene().physics().Remove(this); }

// Cells are centred on whole coordinates: x from 1.5 up to, but not including, 2.5 is cell 2, and
// -0.6 is cell -1.
int64_t PhysicsIndex::KeyOf(Vec2 p) {
  return Key(static_cast<int>(std::floor(p.x + 0.5f)), static_cast<int>(std::floor(p.y + 0.5f)));
}

std::vector<CircleCollider*>& PhysicsIndex::Bucket(int64_t key) {
  // Undoes Key: the high half holds cx, the low half the bits of cy, so a negative cy comes back
  // intact.
  const int cx = static_cast<int>(key >> 32), cy = static_cast<int>(static_cast<uint32_t>(key));
  if (!InGrid(cx, cy)) return buckets_[key];
  if (grid_.empty()) grid_.resize(static_cast<std::size_t>(kGridSide) * kGridSide);
  return grid_[GridIndex(cx, cy)];
}

// Unlike Bucket, this creates nothing, so queries over empty cells do not grow the map.
const std::vector<CircleCollider*>* PhysicsIndex::FindBucket(int cx, int cy) const {
  if (InGrid(cx, cy)) return grid_.empty() ? nullptr : &grid_[GridIndex(cx, cy)];
  auto it = buckets_.find(Key(cx, cy));
  return it == buckets_.end() ? nullptr : &it->second;
}

void PhysicsIndex::Add(CircleCollider* c) {
  if (c->indexed_) return;
  int64_t key = KeyOf(c->worldCenter());
  Bucket(key).push_back(c);
  c->indexed_ = true;
  c->bucket_ = key;
  ++count_;
  // Only grows until Clear. Removing the largest collider just leaves queries looking wider than
  // they need to.
  maxRadius_ = std::max(maxRadius_, c->radius);
}

void PhysicsIndex::Remove(CircleCollider* c) {
  if (!c->indexed_) return;
  auto& b = Bucket(c->bucket_);
  b.erase(std::remove(b.begin(), b.end(), c), b.end());
  c->indexed_ = false;
  --count_;
}

void PhysicsIndex::Place(CircleCollider* c) {
  if (c->indexed_)
    Rebucket(c);
  else
    Add(c);
}

void PhysicsIndex::Rebucket(CircleCollider* c) {
  if (!c->indexed_) return;
  // Comes before the early return, since the radius may have changed while the cell did not.
  maxRadius_ = std::max(maxRadius_, c->radius);
  int64_t key = KeyOf(c->worldCenter());
  if (key == c->bucket_) return;
  auto& old = Bucket(c->bucket_);
  old.erase(std::remove(old.begin(), old.end(), c), old.end());
  Bucket(key).push_back(c);
  c->bucket_ = key;
}

void PhysicsIndex::Moved(const GameObject* object) {
  for (const auto& comp : object->components())
    if (comp->role() == Component::Role::Collider) Rebucket(static_cast<CircleCollider*>(comp.get()));
  for (const GameObject* child : object->children()) Moved(child);
}

void PhysicsIndex::Clear() {
  // Buckets keep their storage: a restored screen fills the same cells again.
  for (auto& bucket : grid_) {
    // Add ignores a collider still marked as indexed. The pointers are followed here, so the
    // colliders must still exist.
    for (CircleCollider* c : bucket) c->indexed_ = false;
    bucket.clear();
  }
  for (auto& [key, bucket] : buckets_) {
    for (CircleCollider* c : bucket) c->indexed_ = false;
    bucket.clear();
  }
  count_ = 0;
  maxRadius_ = 0;
}

void PhysicsIndex::OverlapCircle(Vec2 center, float radius, std::vector<CircleCollider*>& out) const {
  out.clear();
  // A collider's centre can be this far away and still touch. At x = 3 with radius 0.5 and
  // maxRadius_ 0.4, cells 2 to 4 are searched.
  float reach = radius + maxRadius_;
  int x0 = static_cast<int>(std::floor(center.x - reach + 0.5f));
  int x1 = static_cast<int>(std::floor(center.x + reach + 0.5f));
  int y0 = static_cast<int>(std::floor(center.y - reach + 0.5f));
  int y1 = static_cast<int>(std::floor(center.y + reach + 0.5f));
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const std::vector<CircleCollider*>* bucket = FindBucket(x, y);
      if (!bucket) continue;
      for (CircleCollider* c : *bucket) {
        if (!c->isActive()) continue;
        Vec2 d = c->worldCenter() - center;
        float r = radius + c->radius;
        if (d.x * d.x + d.y * d.y <= r * r) out.push_back(c);
      }
    }
  }
  // Cells and past moves decide the order found; sorting makes the result independent of both.
  if (out.size() > 1)
    std::sort(out.begin(), out.end(),
              [](const CircleCollider* a, const CircleCollider* b) { return a->sequence() < b->sequence(); });
}

}  // namespace gb
