#pragma once
// A screen's objects: the live objects in creation order, the inert
// templates, the pending Starts, the Update order, the overlap index and the
// routines. A screen at rest can be saved and restored exactly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"

namespace gb {

class Engine;

// Everything needed to put a screen back as it was: every saved object's
// fields and a copy of every component. Objects destroyed after the save are
// kept alive by the snapshot and come back as the very same objects, so
// pointers that components hold stay valid.
class SceneSnapshot {
 public:
  SceneSnapshot() = default;
  SceneSnapshot(SceneSnapshot&&) = default;
  SceneSnapshot& operator=(SceneSnapshot&&) = default;
  std::size_t objectCount() const { return objects_.size(); }
  // Rough size of what the snapshot holds, for memory reports (worked out
  // when the screen is saved).
  std::size_t ApproximateBytes() const { return bytes_; }

 private:
  friend class Scene;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  static constexpr uint64_t kKeptOutChild = uint64_t{1} << 63;
  struct ObjectState {
    std::shared_ptr<GameObject> object;
    std::string name, tag;
    bool activeSelf = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    uint32_t parentSlot = kNoSlot;  // the parent's place in objects_; kNoSlot = root
    // Saved and kept-out children alike: a saved child by its place in
    // objects_, a kept-out one by its id with kKeptOutChild set.
    std::vector<uint64_t> children;
    uint64_t shape = 0;  // the object's component list that the copies follow
    std::vector<std::unique_ptr<Component>> components;
  };
  std::vector<ObjectState> objects_;  // in creation order
  uint64_t nextObjectId_ = 0;
  uint64_t nextSequence_ = 0;
  Random::State random_{};
  std::size_t bytes_ = 0;
};

class Scene {
 public:
  Scene(Engine& engine, int screenNumber);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Tears the screen down: OnDestroy of every component, no OnDisable.
  ~Scene();

  Engine& engine() const { return engine_; }
  int screenNumber() const { return screenNumber_; }

  // A new live, active object (a child of `parent` when given).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A new template object: inert, never started or updated, not found by
  // queries; copies made from it are live and active.
  GameObject* CreateTemplate(std::string name, GameObject* parent = nullptr);
  // Deep copy of `original` (a template or a live object) placed at a world
  // position and rotation, as a child of `parent`. OnEnable runs at once;
  // Start runs at the next frame's pending-Start pass.
  GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationDegrees,
                          GameObject* parent);
  // Same, keeping the original's local transform.
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Destroys the object and its children at the end of the frame.
  void Destroy(GameObject* object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  GameObject* FindObjectByName(const std::string& name, bool includeInactive = false) const;

  // Live objects in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;
  std::size_t pendingStartCount() const { return pending_.size(); }
  std::size_t updateCount() const { return updateList_.size(); }

  PhysicsIndex& physics() { return physics_; }
  const PhysicsIndex& physics() const { return physics_; }
  RoutineScheduler& routines() { return routines_; }

  // Frame phases, called by the engine.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunDestroys();

  // Saving and restoring a screen at rest: between frames, with no routine
  // running and nothing waiting to be destroyed. Save returns nothing and
  // says why when the screen is not at rest.
  //
  // Objects kept out of snapshots (GameObject::SetKeptOutOfSnapshots, which
  // covers the object and everything below it) are neither saved nor
  // restored: Restore leaves each live kept-out object exactly as it is now
  // (fields, components, children, where it is indexed), including kept-out
  // objects made after the save; every other object made after the save is
  // removed as usual. A kept-out object under a saved parent keeps its place
  // among that parent's children (one made after the save comes after the
  // saved ones). Creation order, Start and Update order stay creation order
  // across both kinds; numbers handed out after the save by a kept-out
  // subtree are not handed out again. What is not covered: moving an object
  // into or out of a kept-out subtree between the save and the restore.
  // With nothing kept out, a restore puts back the whole screen.
  std::optional<SceneSnapshot> Save(std::string* whyNot = nullptr) const;
  // The same into an existing snapshot, reusing its storage (its component
  // copies, where the types match, and its buffers); false when the screen is
  // not at rest (the snapshot is then left as it was).
  bool SaveInto(SceneSnapshot& snapshot, std::string* whyNot = nullptr) const;
  // Whether a save would succeed now (false, and why, when not at rest).
  bool AtRest(std::string* whyNot = nullptr) const;
  void Restore(const SceneSnapshot& snapshot);

 private:
  friend class GameObject;
  GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
  void AddComponentTo(GameObject* object, std::unique_ptr<Component> c, bool runEnable);
  GameObject* CloneTree(const GameObject* src, GameObject* parentCopy, ReferenceMap& map,
                        std::vector<GameObject*>& created);
  void InsertUpdate(Component* c);
  void Kill(GameObject* o, bool callbacks);
  void RebuildLists();

  Engine& engine_;
  int screenNumber_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Component*> pending_;
  std::vector<Component*> updateList_;
  std::vector<GameObject*> destroyQueue_;
  PhysicsIndex physics_;
  RoutineScheduler routines_;
  uint64_t nextObjectId_ = 1;
  uint64_t nextSequence_ = 1;
  bool tearingDown_ = false;
  // Restore's working storage, kept between restores.
  uint64_t restoreStamp_ = 0;
  std::vector<std::shared_ptr<GameObject>> restoreKept_, restoreMerged_;
  std::vector<GameObject*> restoreChanged_;
  mutable uint64_t saveStamp_ = 0;
  uint64_t nextShape_ = 1;  // never handed out twice, restores included
};

template <class T>
T* Component::FindObjectOfType(bool includeInactive) const {
  return scene().FindObjectOfType<T>(includeInactive);
}

}  // namespace gb
