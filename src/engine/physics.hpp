#pragma once
// Circle colliders and the overlap query the rules use to find what stands
// in a cell. The index buckets colliders by the cell under their centre, so a
// query looks at a few buckets instead of every collider, and a move is seen
// by the very next query.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class PhysicsIndex;

class CircleCollider : public ComponentBase<CircleCollider> {
 public:
  CircleCollider() {
    updates_ = false;
    role_ = Role::Collider;
  }
  float radius = 0.4f;
  Vec2 offset{};
  Vec2 worldCenter() const;
  // Active object, enabled collider, on a live screen.
  bool isActive() const;

  CircleCollider(const CircleCollider& o) : ComponentBase(o), radius(o.radius), offset(o.offset) {}
  CircleCollider& operator=(const CircleCollider& o) {
    ComponentBase::operator=(o);
    radius = o.radius;
    offset = o.offset;  // where it is indexed stays this collider's own
    return *this;
  }

 protected:
  void Attach() override;
  void Detach() override;

 private:
  friend class PhysicsIndex;
  // The bucket this collider sits in, when indexed.
  bool indexed_ = false;
  int64_t bucket_ = 0;

 public:
  // Where it is indexed is not part of its state (as with copies).
  bool operator==(const CircleCollider& o) const {
    return Component::operator==(o) && radius == o.radius && offset == o.offset;
  }
};

class PhysicsIndex {
 public:
  void Add(CircleCollider* c);
  void Remove(CircleCollider* c);
  // Indexed where it stands now, whether it was indexed before or not.
  void Place(CircleCollider* c);
  // The object (or one of its parents) moved: re-bucket the colliders below it.
  void Moved(const GameObject* object);
  void Clear();
  std::size_t size() const { return count_; }

  // Active colliders whose circle meets the query circle, in creation order.
  void OverlapCircle(Vec2 center, float radius, std::vector<CircleCollider*>& out) const;
  std::vector<CircleCollider*> OverlapCircle(Vec2 center, float radius) const {
    std::vector<CircleCollider*> out;
    OverlapCircle(center, radius, out);
    return out;
  }

 private:
  static int64_t KeyOf(Vec2 p);
  static int64_t Key(int cx, int cy) {
    return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
  }
  void Rebucket(CircleCollider* c);
  // Cells near the origin (every board's) are kept in a grid, the rest by
  // key: a query looks at a few cells, and a grid cell is found at once.
  static constexpr int kGridFirst = -8, kGridSide = 64;
  static bool InGrid(int cx, int cy) {
    return cx >= kGridFirst && cy >= kGridFirst && cx < kGridFirst + kGridSide && cy < kGridFirst + kGridSide;
  }
  static std::size_t GridIndex(int cx, int cy) {
    return static_cast<std::size_t>(cx - kGridFirst) + static_cast<std::size_t>(cy - kGridFirst) * kGridSide;
  }
  std::vector<CircleCollider*>& Bucket(int64_t key);
  const std::vector<CircleCollider*>* FindBucket(int cx, int cy) const;

  std::vector<std::vector<CircleCollider*>> grid_;  // kGridSide x kGridSide once anything is added
  std::unordered_map<int64_t, std::vector<CircleCollider*>> buckets_;
  std::size_t count_ = 0;
  float maxRadius_ = 0;
};

}  // namespace gb
