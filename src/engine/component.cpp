/*
 * Redirects pointers when a hierarchy is copied, and carries out the component operations that
 * need the object, scene or engine. The accessors go through the owner unchecked, so they need a
 * component whose object is in a scene. Enable callbacks and routine starts are held back on
 * templates and on dead or inactive objects.
 */
#include "engine/component.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"

namespace gb {

GameObject* ReferenceMap::Find(const GameObject* from) const {
  constexpr std::size_t kLinear = 16;
  if (objects_.size() <= kLinear) {
    for (const auto& [f, t] : objects_)
      if (f == from) return t;
    return nullptr;
  }
  // Sorting waits for the first lookup after an Add, so a large tree is sorted once rather than on
  // each insertion.
  if (!sorted_) {
    std::sort(objects_.begin(), objects_.end());
    sorted_ = true;
  }
  auto it = std::lower_bound(objects_.begin(), objects_.end(), from,
                             [](const auto& e, const GameObject* k) { return e.first < k; });
  return it != objects_.end() && it->first == from ? it->second : nullptr;
}

GameObject* ReferenceMap::MapObject(const GameObject* p) const {
  GameObject* to = Find(p);
  // An object outside the copied tree maps to itself, so references pointing out of the tree stay
  // as they were.
  return to ? to : const_cast<GameObject*>(p);
}

Component* ReferenceMap::MapComponent(const Component* p) const {
  const GameObject* owner = p->gameObject();
  GameObject* to = Find(owner);
  if (!to) return const_cast<Component*>(p);
  // Components are matched by position, so the copy must hold them in the original's order; an
  // index the copy lacks falls back to the original component.
  int index = owner->ComponentIndex(p);
  if (index < 0 || static_cast<std::size_t>(index) >= to->components().size())
    return const_cast<Component*>(p);
  return to->components()[static_cast<std::size_t>(index)].get();
}

Scene& Component::scene() const { return *owner_->scene(); }
Engine& Component::engine() const { return owner_->scene()->engine(); }
Input& Component::input() const { return engine().input(); }
AppServices& Component::services() const { return engine().services(); }
Log& Component::log() const { return engine().services().log(); }
Assets& Component::assets() const { return engine().assets(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Set before the activity test below, so a component enabled on an inactive object still marks
  // the scene as having starts due.
  if (enabled && owner_ && !owner_->isTemplate()) owner_->scene()->startsDue_ = true;
  if (!owner_ || owner_->isTemplate() || !owner_->alive() || !owner_->activeInHierarchy()) return;
  if (enabled)
    OnEnable();
  else
    OnDisable();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->alive() && !owner_->isTemplate() && owner_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  // 0 is the id for no routine; the routine passed in is then dropped without running.
  if (!owner_ || owner_->isTemplate() || !owner_->alive() || !owner_->activeInHierarchy()) return 0;
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (owner_ && owner_->scene()) scene().routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (owner_ && owner_->scene()) scene().routines().StopAll(this);
}

GameObject* Component::Instantiate(const GameObject* original, Vec3 position, float rotationDegrees,
                                   GameObject* parent) const {
  return scene().Instantiate(original, position, rotationDegrees, parent);
}

void Component::Destroy(GameObject* object) const { scene().Destroy(object); }

}  // namespace gb
