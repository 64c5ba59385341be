#pragma once
// A component: one behaviour or one piece of data on a live object.
//
// Components are copyable values. Instantiating a template copies them;
// saving a screen copies them; restoring copies them back. A component that
// holds pointers into its own object's hierarchy fixes them up in
// RemapReferences so that a copy points into the copy.
//
// Derive through ComponentBase<Derived> (or ComponentBase<Derived, Base> for
// a deeper hierarchy), which supplies Clone and CopyStateFrom.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <type_traits>

#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace gb {

class GameObject;
class Scene;
class Engine;
class Input;
class AppServices;
class Log;
class Assets;
class Component;

// Maps the objects of a copied hierarchy onto their copies.
class ReferenceMap {
 public:
  void Add(const GameObject* from, GameObject* to) {
    objects_.emplace_back(from, to);
    sorted_ = false;
  }
  GameObject* MapObject(const GameObject* p) const;
  Component* MapComponent(const Component* p) const;
  template <class T>
  void Fix(T*& p) const {
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, std::remove_const_t<T>> ||
                  std::is_same_v<std::remove_const_t<T>, GameObject>) {
      p = MapObject(p);
    } else {
      p = static_cast<T*>(MapComponent(p));
    }
  }

 private:
  // Copied trees are small (an object and a few children): a flat list,
  // sorted for binary search only when it grows.
  GameObject* Find(const GameObject* from) const;
  mutable std::vector<std::pair<const GameObject*, GameObject*>> objects_;
  mutable bool sorted_ = false;
};

class Component {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Scene& scene() const;
  Engine& engine() const;
  Input& input() const;
  AppServices& services() const;
  Log& log() const;
  Assets& assets() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling a component of an active object runs OnEnable or
  // OnDisable. (Routines keep running; only deactivating the object stops them.)
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // Creation order within the screen; Start and Update run in this order.
  uint64_t sequence() const { return seq_; }
  // Among the Starts due in the same frame, those of a lower start order
  // run first, each order in creation order. Update order is untouched.
  int startOrder() const { return startOrder_; }
  bool receivesUpdate() const { return updates_; }
  // What the engine's own passes (drawing, the overlap index) do with this
  // component, known without a cast.
  enum class Role : uint8_t { None, Sprite, Sprites, Tiles, Camera, Canvas, Collider };
  Role role() const { return role_; }

  // Routines. Starting one on an inactive object does nothing and returns 0.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Conveniences over the screen.
  GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationDegrees,
                          GameObject* parent) const;
  void Destroy(GameObject* object) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  // The same, as one shared block (for saved copies).
  virtual std::shared_ptr<Component> CloneShared() const = 0;
  virtual void CopyStateFrom(const Component& other) = 0;
  virtual void RemapReferences(const ReferenceMap&) {}
  // Whether `other`, a component of the very same type, holds the same
  // state, so that a saved copy of one can stand for the other. Only types
  // that declare their own `bool operator==(const T&) const = default;` can
  // say yes; every other type answers false (its copies are never shared).
  virtual bool SameStateAs(const Component& other) const = 0;
  // The size of the object itself, for memory reports (what it owns on the
  // heap is not counted).
  virtual std::size_t ObjectBytes() const = 0;

  // The state every component has, for the comparisons above: the same
  // fields a copy takes over, plus the start flag and the creation number
  // that a saved copy carries.
  bool operator==(const Component& o) const {
    return updates_ == o.updates_ && role_ == o.role_ && startOrder_ == o.startOrder_ && enabled_ == o.enabled_ &&
           started_ == o.started_ && seq_ == o.seq_;
  }

 protected:
  Component() = default;
  Component(const Component& o)
      : updates_(o.updates_),
        fixedUpdates_(o.fixedUpdates_),
        role_(o.role_),
        startOrder_(o.startOrder_),
        enabled_(o.enabled_) {}
  Component& operator=(const Component& o) {
    updates_ = o.updates_;
    role_ = o.role_;
    startOrder_ = o.startOrder_;
    enabled_ = o.enabled_;
    started_ = o.started_;
    return *this;
  }
  // Passive components (pictures, colliders, widgets' data) clear this so the
  // frame loop does not call their empty Update.
  bool updates_ = true;
  // Whether the type has a FixedUpdate of its own (set by ComponentBase);
  // the fixed step calls no empty one.
  bool fixedUpdates_ = true;
  Role role_ = Role::None;
  // A type whose Start others rely on within the same frame sets a lower
  // one in its constructor (see startOrder()).
  int startOrder_ = 0;

  // Called when the component joins or leaves a live screen (not for
  // templates; not for one that stays on the screen through a restore,
  // where a collider is only put where it now stands).
  virtual void Attach() {}
  virtual void Detach() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  uint64_t seq_ = 0;
  bool enabled_ = true;
  bool started_ = false;
};

// Whether T declares its own `bool operator==(const T&) const` (an inherited
// one would compare the common fields alone), so that saved copies of it can
// be shared (see Component::SameStateAs).
template <class T>
inline constexpr bool kSharesSavedCopies =
    requires { requires std::is_same_v<decltype(&T::operator==), bool (T::*)(const T&) const>; };

template <class Derived, class Base = Component>
class ComponentBase : public Base {
 public:
  ComponentBase() { this->fixedUpdates_ = !std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>; }
  ComponentBase(const ComponentBase&) = default;
  ComponentBase& operator=(const ComponentBase&) = default;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::shared_ptr<Component> CloneShared() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
  void CopyStateFrom(const Component& other) override {
    static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
  }
  bool SameStateAs(const Component& other) const override {
    // Only an == declared by Derived itself, taking Derived: the one
    // inherited from here would compare the common fields alone.
    if constexpr (kSharesSavedCopies<Derived>)
      return static_cast<const Derived&>(*this) == static_cast<const Derived&>(other);
    else
      return false;
  }
  std::size_t ObjectBytes() const override { return sizeof(Derived); }
  bool operator==(const ComponentBase&) const = default;
};


}  // namespace gb
