/*
 * Keeps a tree of objects and derives each one's active state and world transform from its
 * parents. Only local transform values are stored; world position, rotation and scale are worked
 * out on each call by walking up the parent chain, so nothing goes stale when a parent moves.
 * activeInHierarchy_ is cached instead: SetActive and SetParent refresh it for the whole subtree
 * first, then run OnEnable or OnDisable on the objects that changed. The scene is told of what
 * affects physics, saves and components waiting to start.
 */
#include "engine/game_object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"

namespace gb {

namespace {

// Rotation by whole quarter turns stays exact, so cell positions stay whole.
void SinCos(float degrees, float& s, float& c) {
  float turns = degrees / 90.0f;
  float rounded = std::round(turns);
  if (std::fabs(turns - rounded) < 1e-6f) {
    int q = static_cast<int>(rounded) % 4;
    // The remainder keeps its sign in C++: -90 degrees gives q = -1, moved to 3, so s = -1 and c =
    // 0.
    if (q < 0) q += 4;
    static constexpr float kS[4] = {0, 1, 0, -1};
    static constexpr float kC[4] = {1, 0, -1, 0};
    s = kS[q];
    c = kC[q];
    return;
  }
  float r = degrees * 3.14159265358979f / 180.0f;
  s = std::sin(r);
  c = std::cos(r);
}

}  // namespace

GameObject::GameObject(Scene* scene, uint64_t id, bool isTemplate)
    : scene_(scene), id_(id), template_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::AddComponentImpl(std::unique_ptr<Component> c) {
  scene_->AddComponentTo(this, std::move(c), true);
}

int GameObject::ComponentIndex(const Component* c) const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return static_cast<int>(i);
  return -1;
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    // Set before the recursion below, because each child reads its parent's cached flag.
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (GameObject* c : children_) c->RefreshActiveInHierarchy(changed);
}

void GameObject::SetKeptOutOfSnapshots(bool keptOut) {
  if (keptOut_ == keptOut) return;
  keptOut_ = keptOut;
  if (!template_ && scene_) scene_->KeptOutChanged(true);
}

void GameObject::SetChildrenDroppedByRestore(bool dropped) {
  // Leaving on an unchanged flag also means that turning it on twice adds one list entry, not two.
  if (dropsChildren_ == dropped || template_ || !scene_) return;
  dropsChildren_ = dropped;
  auto& list = scene_->droppers_;
  if (dropped)
    list.push_back(this);
  else
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  scene_->KeptOutChanged(true);
}

void GameObject::WakeIfWaiting(const std::vector<GameObject*>& activated) {
  // Only a component that has not started yet waits for its object.
  for (const GameObject* o : activated)
    for (const auto& c : o->components_)
      if (!c->started_) {
        // The call names no object, so one unstarted component is enough and the search can stop.
        scene_->WakeDormant();
        return;
      }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (template_ || !alive_) return;
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(changed);
  if (active) WakeIfWaiting(changed);
  if (scene_->tearingDown_) return;
  // Callbacks start only after the whole subtree has its new flags. A child that is switched off
  // itself did not change, so it gets no callback.
  for (GameObject* o : changed) {
    for (const auto& comp : o->components_) {
      Component* c = comp.get();
      if (!active) {
        scene_->routines().StopAll(c);
        if (c->enabled_) c->OnDisable();
      } else if (c->enabled_ && o->activeInHierarchy_) {
        // The object's flag is read again for each component, since an earlier OnEnable may have
        // switched it off.
        c->OnEnable();
      }
    }
  }
}

void GameObject::TransformChanged() {
  if (!template_ && alive_ && scene_ && scene_->physics().size() > 0) scene_->physics().Moved(this);
}

void GameObject::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  TransformChanged();
}

Vec2 GameObject::TransformPoint(Vec2 p) const {
  // Scale, then rotate, then translate, then the same in the parent. With scale 2, rotation 90 and
  // position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and (5, 2).
  Vec2 q{p.x * localScale_.x, p.y * localScale_.y};
  if (localRotation_ != 0) {
    float s, c;
    SinCos(localRotation_, s, c);
    q = {c * q.x - s * q.y, s * q.x + c * q.y};
  }
  q = q + localPosition_.xy();
  return parent_ ? parent_->TransformPoint(q) : q;
}

namespace {
// The world depth: the local depths added from the root down, in the same
// order as the whole position would add them, without working out the
// parents' x and y again at every level.
float WorldZ(const GameObject& o) {
  const GameObject* parent = o.parent();
  return parent ? WorldZ(*parent) + o.localPosition().z : o.localPosition().z;
}
}  // namespace

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  // The local position is a point in the parent's space, so this object's own rotation and scale
  // play no part.
  Vec2 xy = parent_->TransformPoint(localPosition_.xy());
  return {xy.x, xy.y, WorldZ(*parent_) + localPosition_.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  // Undo the parent chain: translate, rotate back, unscale.
  Vec3 pp = parent_->position();
  // With a root parent at (5, 0), rotation 90 and scale 2, world (5, 2) gives d = (0, 2), turned
  // back to (2, 0), unscaled to (1, 0).
  Vec2 d = world.xy() - pp.xy();
  float rot = parent_->rotation();
  if (rot != 0) {
    float s, c;
    SinCos(-rot, s, c);
    d = {c * d.x - s * d.y, s * d.x + c * d.y};
  }
  Vec3 ls = parent_->lossyScale();
  // A parent axis scaled to zero cannot be undone; the local coordinate becomes 0 instead of a
  // division by zero.
  Vec2 local{ls.x != 0 ? d.x / ls.x : 0, ls.y != 0 ? d.y / ls.y : 0};
  SetLocalPosition({local.x, local.y, world.z - pp.z});
}

void GameObject::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  // Turning an object leaves its own position() unchanged and moves only its children.
  if (!children_.empty()) TransformChanged();
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void GameObject::SetRotation(float worldDegrees) {
  // World rotation is a plain sum up the chain: under a parent at 90, a world angle of 30 is
  // stored as -60.
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void GameObject::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  if (!children_.empty()) TransformChanged();
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  // Hanging an object below its own descendant would close a loop, and every walk up the parents
  // would run forever.
  if (parent && parent->IsDescendantOf(this)) return;
  // Must run before parent_ changes: keptOutOfSnapshots() still has to see the old chain, or
  // leaving a left-out parent would go unnoticed.
  if (!template_ && (keptOutOfSnapshots() || (parent && parent->keptOutOfSnapshots()))) scene_->KeptOutChanged(true);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (template_ || !alive_) return;
  // One flag gives the direction for all of them: an object can only change here along with this
  // one, from the same old state.
  bool was = activeInHierarchy_;
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(changed);
  if (!was) WakeIfWaiting(changed);
  TransformChanged();
  if (!changed.empty() && !scene_->tearingDown_) {
    for (GameObject* o : changed)
      for (const auto& comp : o->components_) {
        if (!comp->enabled_) continue;
        if (was) {
          scene_->routines().StopAll(comp.get());
          comp->OnDisable();
        } else {
          comp->OnEnable();
        }
      }
  }
}

}  // namespace gb
