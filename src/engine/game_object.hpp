#pragma once
// A live object of a screen (or an inert template): name, tag, active flag,
// transform, ordered children and ordered components.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Scene;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Unique within the screen, in creation order.
  uint64_t id() const { return id_; }
  std::string name;
  std::string tag;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating runs OnDisable of every enabled component of this object and
  // of its active children and stops their routines; activating runs OnEnable.
  void SetActive(bool active);

  // Left out of the screen's saves, with all its children: see Scene::Save.
  void SetKeptOutOfSnapshots(bool keptOut);
  bool keptOutOfSnapshotsSelf() const { return keptOut_; }
  // Its children (and all below them) are left out of saves too, and a
  // restore removes them, as it removes objects made after the save: for
  // short-lived pictures that no save needs to hold.
  void SetChildrenDroppedByRestore(bool dropped);
  bool childrenDroppedByRestore() const { return dropsChildren_; }
  // This object or one of its parents is left out.
  bool keptOutOfSnapshots() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (o->keptOut_ || (o->parent_ && o->parent_->dropsChildren_)) return true;
    return false;
  }

  bool isTemplate() const { return template_; }
  // False once destroyed (at the end of the frame of the Destroy call).
  bool alive() const { return alive_; }
  bool destroyRequested() const { return destroyRequested_; }
  Scene* scene() const { return scene_; }

  // Transform. Rotation is in degrees, counter-clockwise about z.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;
  // A point in this object's local space, in world space.
  Vec2 TransformPoint(Vec2 local) const;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // Keeps the local transform (the world position follows the new parent).
  void SetParent(GameObject* parent);
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<GameObject*>& children() const { return children_; }
  int SiblingIndex() const;
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponentImpl(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int ComponentIndex(const Component* c) const;

 private:
  friend class Scene;
  GameObject(Scene* scene, uint64_t id, bool isTemplate);
  void AddComponentImpl(std::unique_ptr<Component> c);
  void TransformChanged();
  void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);
  // Objects just activated: what waits to start may start now.
  void WakeIfWaiting(const std::vector<GameObject*>& activated);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* c : children_) c->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_ = nullptr;
  uint64_t id_ = 0;
  bool template_ = false;
  bool alive_ = true;
  bool destroyRequested_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keptOut_ = false;
  bool dropsChildren_ = false;
  // Set by Scene::Restore on the objects it puts back, with their place in
  // the snapshot.
  uint64_t restoreStamp_ = 0;
  uint32_t restoreSlot_ = 0;
  // Names this object's list of components: a new number from the screen
  // each time a component is added, so two equal numbers mean the same
  // component types in the same order.
  uint64_t shape_ = 0;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gb
