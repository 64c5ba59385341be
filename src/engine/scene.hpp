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
//
// A snapshot's records and component copies are never changed once made,
// except by a later save into the same snapshot when nothing else holds
// them, so snapshots can share them: a save told which snapshot the screen
// was last restored from takes over that snapshot's record of every object
// that has not changed since, and its copy of every component that has not
// (for the types that can compare, Component::SameStateAs).
class SceneSnapshot {
 public:
  SceneSnapshot() = default;
  SceneSnapshot(SceneSnapshot&&) = default;
  SceneSnapshot& operator=(SceneSnapshot&&) = default;
  std::size_t objectCount() const { return objects_.size(); }
  // Rough size of what this snapshot made for itself (records and copies
  // it shares with another snapshot are not counted), for memory reports;
  // worked out when the screen is saved.
  std::size_t ApproximateBytes() const { return bytes_; }
  // How many of its object records it shares with the snapshot it was
  // saved against.
  std::size_t sharedRecords() const { return sharedRecords_; }

 private:
  friend class Scene;
  struct Child {
    GameObject* saved = nullptr;  // a saved child (held by the snapshot), or
    uint64_t keptOutId = 0;       // the id of a kept-out one
  };
  struct ObjectRecord {
    std::shared_ptr<GameObject> object;
    std::string name, tag;
    bool activeSelf = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    GameObject* parent = nullptr;  // a saved object too, or none for a root
    std::vector<Child> children;   // saved and kept-out children, in order
    uint64_t shape = 0;            // the object's component list that the copies follow
    std::vector<std::shared_ptr<Component>> components;
  };
  std::vector<std::shared_ptr<ObjectRecord>> objects_;  // in creation order
  uint64_t id_ = 0;  // a new number each save, so a changed snapshot is never mistaken for the old one
  uint64_t nextObjectId_ = 0;
  uint64_t nextSequence_ = 0;
  uint64_t keptOutMoves_ = 0;
  Random::State random_{};
  std::size_t bytes_ = 0;
  std::size_t sharedRecords_ = 0;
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
  // Gives the sprites of `object` and of everything below it new creation
  // numbers, so that they draw over every sprite of their order made so far,
  // as a new copy would: for a picture shown again instead of copied anew.
  // Start and Update order are untouched (sprites do not update).
  void RenewDrawOrder(GameObject* object);
  // The creation number the next component (or renewed sprite) gets: while
  // it stays the same, nothing has been made or renewed on the screen.
  uint64_t nextSequence() const { return nextSequence_; }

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
  std::size_t pendingStartCount() const { return pending_.size() + dormant_.size(); }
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
  // Children of an object marked GameObject::SetChildrenDroppedByRestore
  // (and all below them) are neither saved nor kept: every restore removes
  // them, older than the save or not, like objects made after the save.
  // With nothing kept out, a restore puts back the whole screen.
  std::optional<SceneSnapshot> Save(std::string* whyNot = nullptr) const;
  // The same into an existing snapshot, reusing its storage (the records and
  // component copies it alone holds, where the types match, and its
  // buffers); false when the screen is not at rest (the snapshot is then
  // left as it was). With `base`, the snapshot this screen was last
  // restored from (anything else is ignored, as is `snapshot` itself),
  // what has not changed since that restore is shared with it instead of
  // copied.
  bool SaveInto(SceneSnapshot& snapshot, std::string* whyNot = nullptr, const SceneSnapshot* base = nullptr) const;
  // Whether a save would succeed now (false, and why, when not at rest).
  bool AtRest(std::string* whyNot = nullptr) const;
  void Restore(const SceneSnapshot& snapshot);

 private:
  friend class GameObject;
  friend class Component;
  GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
  void AddComponentTo(GameObject* object, std::unique_ptr<Component> c, bool runEnable);
  GameObject* CloneTree(const GameObject* src, GameObject* parentCopy, ReferenceMap& map,
                        std::vector<GameObject*>& created);
  void InsertUpdate(Component* c);
  void Kill(GameObject* o, bool callbacks);
  // Drops what was destroyed from the lists: no object older than
  // `firstObject` and no component older than `firstSequence` was.
  void RebuildLists(uint64_t firstObject, uint64_t firstSequence);
  static bool RecordHolds(const SceneSnapshot::ObjectRecord& record, const GameObject& object);
  // Something kept out of snapshots was made, given a component, destroyed,
  // or (`moved`) moved or marked: numbers handed out so far are not handed
  // out again after a restore, and after a move the next restore checks
  // the kept-out trees.
  void KeptOutChanged(bool moved);
  // Something was activated: what waits may start.
  void WakeDormant();
  // Restore's active flags for a saved object and what hangs below it.
  void RefreshRestored(GameObject* object, uint64_t stamp);

  Engine& engine_;
  int screenNumber_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Component*> pending_;
  bool startsDue_ = true;  // something may have become ready to start
  // Not started, on inactive kept-out objects: back among the pending ones
  // when anything is activated.
  std::vector<Component*> dormant_;
  std::vector<Component*> startBatch_, startWaiting_;
  std::vector<Component*> updateList_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> destroySubtree_;
  PhysicsIndex physics_;
  RoutineScheduler routines_;
  uint64_t nextObjectId_ = 1;
  uint64_t nextSequence_ = 1;
  bool tearingDown_ = false;
  // Restore's working storage, kept between restores.
  uint64_t restoreStamp_ = 0;
  std::vector<std::shared_ptr<GameObject>> restoreMerged_;
  std::vector<Component*> restoreStarts_, restoreUpdates_, restoreColliders_, restoreList_;
  uint64_t keptOutMoves_ = 0;         // counts KeptOutChanged(true)
  std::vector<GameObject*> droppers_;  // objects whose children a restore removes
  uint64_t keptOutNextId_ = 0;        // above every id handed to a kept-out object
  uint64_t keptOutNextSequence_ = 0;  // above every number handed to a kept-out component
  std::vector<GameObject*> restoreChanged_;
  mutable uint64_t nextSnapshotId_ = 1;
  uint64_t lastRestoredId_ = 0;  // the snapshot the screen was last restored from
  uint64_t nextShape_ = 1;  // never handed out twice, restores included
};

template <class T>
T* Component::FindObjectOfType(bool includeInactive) const {
  return scene().FindObjectOfType<T>(includeInactive);
}

}  // namespace gb
