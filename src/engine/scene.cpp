#include "engine/scene.hpp"

#include <algorithm>
#include <cassert>
#include <typeinfo>
#include <unordered_map>

#include "engine/engine.hpp"

namespace gb {

namespace {

bool BySequence(const Component* a, const Component* b) { return a->sequence() < b->sequence(); }
bool ByStartOrder(const Component* a, const Component* b) { return a->startOrder() < b->startOrder(); }

void CollectPreOrder(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->children()) CollectPreOrder(c, out);
}

}  // namespace

Scene::Scene(Engine& engine, int screenNumber) : engine_(engine), screenNumber_(screenNumber) {}

Scene::~Scene() {
  tearingDown_ = true;
  std::vector<GameObject*> all;
  for (const auto& o : objects_) all.push_back(o.get());
  for (GameObject* o : all) o->alive_ = false;
  for (GameObject* o : all)
    for (const auto& c : o->components_) c->OnDestroy();
  routines_.Clear();
  physics_.Clear();
  objects_.clear();
  templates_.clear();
}

GameObject* Scene::NewObject(std::string name, GameObject* parent, bool isTemplate) {
  GameObject* raw;
  if (isTemplate) {
    assert((!parent || parent->isTemplate()) && "a template's children are templates");
    templates_.push_back(std::unique_ptr<GameObject>(new GameObject(this, 0, true)));
    raw = templates_.back().get();
  } else {
    assert((!parent || !parent->isTemplate()) && "a live object cannot hang under a template");
    objects_.push_back(std::shared_ptr<GameObject>(new GameObject(this, nextObjectId_++, false)));
    raw = objects_.back().get();
  }
  raw->name = std::move(name);
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  raw->activeInHierarchy_ = !isTemplate && raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (!isTemplate && parent && parent->keptOutOfSnapshots()) KeptOutChanged(false);
  return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent && parent->isTemplate()) return NewObject(std::move(name), parent, true);
  return NewObject(std::move(name), parent, false);
}

GameObject* Scene::CreateTemplate(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, true);
}

void Scene::AddComponentTo(GameObject* object, std::unique_ptr<Component> comp, bool runEnable) {
  Component* c = comp.get();
  c->owner_ = object;
  object->components_.push_back(std::move(comp));
  object->shape_ = nextShape_++;
  if (object->template_) return;
  c->seq_ = nextSequence_++;
  pending_.push_back(c);
  startsDue_ = true;
  if (object->keptOutOfSnapshots()) KeptOutChanged(false);
  c->Attach();
  if (runEnable && !tearingDown_ && object->activeInHierarchy_ && c->enabled_) c->OnEnable();
}

GameObject* Scene::CloneTree(const GameObject* src, GameObject* parentCopy, ReferenceMap& map,
                             std::vector<GameObject*>& created) {
  objects_.push_back(std::shared_ptr<GameObject>(new GameObject(this, nextObjectId_++, false)));
  GameObject* o = objects_.back().get();
  o->name = src->name;
  o->tag = src->tag;
  o->activeSelf_ = src->activeSelf_;
  o->localPosition_ = src->localPosition_;
  o->localRotation_ = src->localRotation_;
  o->localScale_ = src->localScale_;
  if (parentCopy) {
    o->parent_ = parentCopy;
    parentCopy->children_.push_back(o);
  }
  map.Add(src, o);
  created.push_back(o);
  for (const auto& comp : src->components_) {
    std::unique_ptr<Component> c = comp->Clone();
    c->started_ = false;
    c->owner_ = o;
    o->components_.push_back(std::move(c));
  }
  o->shape_ = nextShape_++;
  for (const GameObject* child : src->children_) CloneTree(child, o, map, created);
  return o;
}

GameObject* Scene::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  Vec3 p = original->localPosition_;
  float r = original->localRotation_;
  GameObject* o = Instantiate(original, {0, 0, 0}, 0, parent);
  o->localPosition_ = p;
  o->localRotation_ = r;
  physics_.Moved(o);
  return o;
}

GameObject* Scene::Instantiate(const GameObject* original, Vec3 position, float rotationDegrees,
                               GameObject* parent) {
  if (!original) return nullptr;
  assert(!parent || !parent->isTemplate());
  ReferenceMap map;
  std::vector<GameObject*> created;
  GameObject* root = CloneTree(original, nullptr, map, created);
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
  }
  root->SetPosition(position);
  root->SetRotation(rotationDegrees);
  if (parent && parent->keptOutOfSnapshots()) KeptOutChanged(false);
  for (GameObject* o : created)
    for (const auto& c : o->components_) c->RemapReferences(map);
  for (GameObject* o : created)
    o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  for (GameObject* o : created)
    for (const auto& c : o->components_) {
      c->seq_ = nextSequence_++;
      pending_.push_back(c.get());
      c->Attach();
    }
  startsDue_ = true;
  for (GameObject* o : created) {
    if (!o->activeInHierarchy_) continue;
    for (const auto& c : o->components_)
      if (c->enabled_ && o->alive_ && o->activeInHierarchy_) c->OnEnable();
  }
  return root;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->template_ || !object->alive_ || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void Scene::RenewDrawOrder(GameObject* object) {
  if (!object || object->template_ || !object->alive_) return;
  // In pre-order, the order a copy hands its numbers out in.
  auto renew = [this](auto& self, GameObject* o) -> void {
    for (const auto& c : o->components_)
      if ((c->role_ == Component::Role::Sprite || c->role_ == Component::Role::Sprites) && !c->updates_)
        c->seq_ = nextSequence_++;
    for (GameObject* child : o->children_) self(self, child);
  };
  renew(renew, object);
  if (object->keptOutOfSnapshots()) KeptOutChanged(false);
}

GameObject* Scene::FindObjectByName(const std::string& name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (o->alive_ && o->name == name && (includeInactive || o->activeInHierarchy_)) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o->alive_ && !o->parent_) roots.push_back(o.get());
  return roots;
}

void Scene::InsertUpdate(Component* c) {
  auto it = std::upper_bound(updateList_.begin(), updateList_.end(), c, BySequence);
  updateList_.insert(it, c);
}

void Scene::RunStarts() {
  // Nothing waiting can start until something is added, activated or
  // enabled (or the screen is restored).
  if (pending_.empty() || !startsDue_) return;
  startsDue_ = false;
  // Woken components were put at the end.
  if (!std::is_sorted(pending_.begin(), pending_.end(), BySequence))
    std::sort(pending_.begin(), pending_.end(), BySequence);
  std::vector<Component*>& batch = startBatch_;
  batch.clear();
  batch.swap(pending_);
  // Lower start orders first; creation order within each (stable).
  const bool reordered = !std::is_sorted(batch.begin(), batch.end(), ByStartOrder);
  if (reordered) std::stable_sort(batch.begin(), batch.end(), ByStartOrder);
  std::vector<Component*>& waiting = startWaiting_;
  waiting.clear();
  for (Component* c : batch) {
    GameObject* o = c->owner_;
    if (!o->alive_) continue;
    if (c->started_) continue;
    if (o->activeInHierarchy_ && c->enabled_) {
      c->started_ = true;
      c->Start();
      if (c->updates_) InsertUpdate(c);
    } else if (!o->activeInHierarchy_ && o->keptOutOfSnapshots()) {
      // Waits, out of the way of restores, until something is activated.
      dormant_.push_back(c);
    } else {
      waiting.push_back(c);  // starts on the first frame it is active and enabled
    }
  }
  // Components created while the batch ran were appended to pending_; they
  // are newer than every waiting one, so the order stays creation order.
  waiting.insert(waiting.end(), pending_.begin(), pending_.end());
  if (reordered) std::sort(waiting.begin(), waiting.end(), BySequence);
  pending_.swap(waiting);
}

void Scene::RunFixedUpdates() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c->fixedUpdates_ && c->enabled_ && c->owner_->alive_ && c->owner_->activeInHierarchy_) c->FixedUpdate();
  }
}

void Scene::RunUpdates() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c->enabled_ && c->owner_->alive_ && c->owner_->activeInHierarchy_) c->Update();
  }
}

void Scene::Kill(GameObject* o, bool callbacks) {
  if (callbacks && o->activeInHierarchy_) {
    for (const auto& c : o->components_) {
      routines_.StopAll(c.get());
      if (c->enabled_) c->OnDisable();
    }
  }
  for (const auto& c : o->components_) {
    routines_.StopAll(c.get());
    if (callbacks) c->OnDestroy();
    c->Detach();
  }
  o->alive_ = false;
  if (o->dropsChildren_) droppers_.erase(std::remove(droppers_.begin(), droppers_.end(), o), droppers_.end());
}

void Scene::RunDestroys() {
  // The oldest object and component destroyed: the lists are in creation
  // order, so only what comes after them needs looking at.
  uint64_t firstObject = UINT64_MAX, firstSequence = UINT64_MAX;
  std::vector<GameObject*>& subtree = destroySubtree_;
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* root : queue) {
      if (!root->alive_) continue;
      subtree.clear();
      CollectPreOrder(root, subtree);
      if (root->keptOutOfSnapshots()) KeptOutChanged(false);
      for (GameObject* o : subtree) {
        if (!o->alive_) continue;
        firstObject = std::min(firstObject, o->id_);
        for (const auto& c : o->components_) firstSequence = std::min(firstSequence, c->seq_);
        Kill(o, true);
      }
      if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
      }
    }
  }
  if (firstObject != UINT64_MAX) RebuildLists(firstObject, firstSequence);
}

void Scene::RebuildLists(uint64_t firstObject, uint64_t firstSequence) {
  // The component lists first: dropping an object may free its components.
  auto dead = [](const Component* c) { return !c->owner_->alive_; };
  auto bySequence = [](const Component* c, uint64_t v) { return c->seq_ < v; };
  for (std::vector<Component*>* list : {&pending_, &updateList_}) {
    // Sorted by creation (the Start list once its woken entries are placed).
    auto from = std::is_sorted(list->begin(), list->end(), BySequence)
                    ? std::lower_bound(list->begin(), list->end(), firstSequence, bySequence)
                    : list->begin();
    list->erase(std::remove_if(from, list->end(), dead), list->end());
  }
  dormant_.erase(std::remove_if(dormant_.begin(), dormant_.end(), dead), dormant_.end());
  auto from = std::lower_bound(objects_.begin(), objects_.end(), firstObject,
                               [](const std::shared_ptr<GameObject>& o, uint64_t id) { return o->id_ < id; });
  objects_.erase(std::remove_if(from, objects_.end(), [](const std::shared_ptr<GameObject>& o) { return !o->alive_; }),
                 objects_.end());
}

std::optional<SceneSnapshot> Scene::Save(std::string* whyNot) const {
  SceneSnapshot s;
  if (!SaveInto(s, whyNot)) return std::nullopt;
  return s;
}

bool Scene::AtRest(std::string* whyNot) const {
  if (!destroyQueue_.empty()) {
    if (whyNot) *whyNot = "objects are waiting to be destroyed";
    return false;
  }
  if (routines_.size() > 0) {
    if (whyNot) *whyNot = std::to_string(routines_.size()) + " routine(s) are running";
    return false;
  }
  return true;
}

// Whether the saved record still describes the live object: its fields,
// its place in the tree and the state of every component.
bool Scene::RecordHolds(const SceneSnapshot::ObjectRecord& r, const GameObject& o) {
  if (r.shape != o.shape_ || r.activeSelf != o.activeSelf_ || r.parent != o.parent_ ||
      !(r.position == o.localPosition_) || r.rotation != o.localRotation_ || !(r.scale == o.localScale_) ||
      r.name != o.name || r.tag != o.tag || r.children.size() != (o.dropsChildren_ ? 0 : o.children_.size()))
    return false;
  for (std::size_t i = 0; i < r.children.size(); ++i) {
    const SceneSnapshot::Child& c = r.children[i];
    if (c.saved ? c.saved != o.children_[i] : c.keptOutId != o.children_[i]->id_) return false;
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i)
    if (!r.components[i]->SameStateAs(*o.components_[i])) return false;
  return true;
}

bool Scene::SaveInto(SceneSnapshot& s, std::string* whyNot, const SceneSnapshot* base) const {
  if (!AtRest(whyNot)) return false;
  if (base && (base == &s || base->id_ != lastRestoredId_)) base = nullptr;
  std::size_t n = 0;
  std::size_t bytes = sizeof(SceneSnapshot);
  s.sharedRecords_ = 0;
  s.objects_.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (o->keptOutOfSnapshots()) continue;
    if (n == s.objects_.size()) s.objects_.emplace_back();
    std::shared_ptr<SceneSnapshot::ObjectRecord>& slot = s.objects_[n++];
    bytes += sizeof(std::shared_ptr<SceneSnapshot::ObjectRecord>);
    // What the screen was last restored from, for this object.
    const std::shared_ptr<SceneSnapshot::ObjectRecord>* was = nullptr;
    if (base && o->restoreStamp_ == restoreStamp_ && o->restoreSlot_ < base->objects_.size() &&
        base->objects_[o->restoreSlot_]->object == o)
      was = &base->objects_[o->restoreSlot_];
    if (was && RecordHolds(**was, *o)) {
      slot = *was;
      ++s.sharedRecords_;
      continue;
    }
    // A record of its own: the old one, changed in place, when nothing else
    // holds it.
    if (!slot || slot.use_count() > 1) slot = std::make_shared<SceneSnapshot::ObjectRecord>();
    SceneSnapshot::ObjectRecord& st = *slot;
    st.object = o;
    st.name = o->name;
    st.tag = o->tag;
    st.activeSelf = o->activeSelf_;
    st.position = o->localPosition_;
    st.rotation = o->localRotation_;
    st.scale = o->localScale_;
    st.parent = o->parent_;
    st.children.resize(o->dropsChildren_ ? 0 : o->children_.size());
    for (std::size_t i = 0; i < st.children.size(); ++i) {
      const GameObject* c = o->children_[i];
      // A child of a saved object is kept out only by its own mark.
      st.children[i] = c->keptOut_ ? SceneSnapshot::Child{nullptr, c->id_}
                                   : SceneSnapshot::Child{const_cast<GameObject*>(c), 0};
    }
    const SceneSnapshot::ObjectRecord* old = was ? was->get() : nullptr;
    const bool sameAsOld = old && old->shape == o->shape_;
    const bool sameAsMine = st.shape == o->shape_ && st.components.size() == o->components_.size();
    st.components.resize(o->components_.size());
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      const Component& c = *o->components_[i];
      std::shared_ptr<Component>& k = st.components[i];
      if (sameAsOld && old->components[i]->SameStateAs(c)) {
        k = old->components[i];
        continue;
      }
      if (k && k.use_count() == 1 && (sameAsMine || typeid(*k) == typeid(c))) {
        k->CopyStateFrom(c);
      } else {
        k = c.CloneShared();
      }
      k->started_ = c.started_;
      k->seq_ = c.seq_;
      bytes += k->ObjectBytes();
    }
    st.shape = o->shape_;
    bytes += sizeof(SceneSnapshot::ObjectRecord) + st.name.capacity() + st.tag.capacity() +
             st.children.capacity() * sizeof(SceneSnapshot::Child) +
             st.components.capacity() * sizeof(std::shared_ptr<Component>);
  }
  s.objects_.resize(n);
  s.id_ = nextSnapshotId_++;
  s.nextObjectId_ = nextObjectId_;
  s.nextSequence_ = nextSequence_;
  s.keptOutMoves_ = keptOutMoves_;
  s.random_ = engine_.services().random().state();
  s.bytes_ = bytes;
  return true;
}

void Scene::WakeDormant() {
  startsDue_ = true;
  if (dormant_.empty()) return;
  pending_.insert(pending_.end(), dormant_.begin(), dormant_.end());
  dormant_.clear();
}

void Scene::KeptOutChanged(bool moved) {
  if (moved) WakeDormant();
  if (moved) ++keptOutMoves_;
  // Every number handed out so far may now belong to a kept-out object.
  keptOutNextId_ = nextObjectId_;
  keptOutNextSequence_ = nextSequence_;
}

void Scene::RefreshRestored(GameObject* o, uint64_t stamp) {
  o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  for (GameObject* c : o->children_) {
    if (c->restoreStamp_ == stamp) {
      RefreshRestored(c, stamp);
    } else if (c->activeInHierarchy_ != (c->activeSelf_ && o->activeInHierarchy_)) {
      c->activeInHierarchy_ = !c->activeInHierarchy_;
      if (c->activeInHierarchy_) WakeDormant();
      std::vector<GameObject*>& unused = restoreChanged_;
      for (GameObject* k : c->children_) k->RefreshActiveInHierarchy(unused);
      unused.clear();
    }
  }
}

void Scene::Restore(const SceneSnapshot& s) {
  routines_.Clear();
  destroyQueue_.clear();

  const uint64_t stamp = ++restoreStamp_;
  std::size_t revivedCount = 0;
  for (std::size_t i = 0; i < s.objects_.size(); ++i) {
    GameObject* o = s.objects_[i]->object.get();
    revivedCount += !o->alive_;
    o->restoreStamp_ = stamp;
    o->restoreSlot_ = static_cast<uint32_t>(i);
  }
  lastRestoredId_ = s.id_;

  // Objects not in the snapshot: kept-out ones stay as they are; the rest
  // go, with no callbacks run for them. Most were made after the save, but
  // not all: an object made before it on another branch (saved there, and
  // brought back by restoring that branch's snapshot) is older than this
  // save without being in it.
  auto byId = [](const std::shared_ptr<GameObject>& o, uint64_t id) { return o->id_ < id; };
  bool killed = false;
  uint64_t firstKilled = UINT64_MAX;
  std::size_t killedBefore = 0;  // of the objects older than the save
  bool dormantDropped = false;
  auto drop = [&](GameObject* o) {
    if (!o->activeInHierarchy_)
      for (const auto& c : o->components_) dormantDropped = dormantDropped || !c->started_;
    Kill(o, false);
    killed = true;
    firstKilled = std::min(firstKilled, o->id_);
    killedBefore += o->id_ < s.nextObjectId_;
  };
  // What hangs under an object whose children a restore removes goes first.
  for (GameObject* holder : droppers_) {
    std::vector<GameObject*>& subtree = destroySubtree_;
    subtree.clear();
    for (GameObject* c : holder->children_) CollectPreOrder(c, subtree);
    for (GameObject* o : subtree)
      if (o->alive_) drop(o);
    for (GameObject* c : holder->children_) c->parent_ = nullptr;
    holder->children_.clear();
  }
  const auto madeSince = std::lower_bound(objects_.begin(), objects_.end(), s.nextObjectId_, byId);
  for (auto it = objects_.begin(); it != madeSince; ++it) {
    GameObject* o = it->get();
    if (o->alive_ && o->restoreStamp_ != stamp && !o->keptOutOfSnapshots()) drop(o);
  }
  std::size_t keptCount =
      static_cast<std::size_t>(madeSince - objects_.begin()) - (s.objects_.size() - revivedCount) - killedBefore;
  for (auto it = madeSince; it != objects_.end(); ++it) {
    GameObject* o = it->get();
    if (!o->alive_) continue;
    if (o->keptOutOfSnapshots()) {
      ++keptCount;
    } else {
      drop(o);
    }
  }
  const bool keptAny = keptCount > 0;
  auto isKept = [stamp](const GameObject* o) { return o->alive_ && o->restoreStamp_ != stamp; };
  // Entries of the Start and Update lists that belong to kept-out objects
  // stay; the rest go (objects made after the save are freed below).
  auto keepEntries = [&isKept](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [&isKept](const Component* c) { return !isKept(c->owner_); }),
               list.end());
  };
  keepEntries(pending_);
  keepEntries(updateList_);
  // Objects marked since the save come back as saved ones: their waiting
  // components are rebuilt from the snapshot below.
  if (keptOutMoves_ != s.keptOutMoves_ || dormantDropped) keepEntries(dormant_);
  auto keptObject = [&](uint64_t id) -> GameObject* {
    auto it = std::lower_bound(objects_.begin(), objects_.end(), id, byId);
    return it != objects_.end() && (*it)->id_ == id && isKept(it->get()) ? it->get() : nullptr;
  };

  // The saved components that go back on the Start and Update lists, by
  // the state they come back with, picked out as they are put back.
  std::vector<Component*>& savedStarts = restoreStarts_;
  std::vector<Component*>& savedUpdates = restoreUpdates_;
  std::vector<Component*>& savedColliders = restoreColliders_;
  savedStarts.clear();
  savedUpdates.clear();
  savedColliders.clear();
  for (const auto& record : s.objects_) {
    const SceneSnapshot::ObjectRecord& st = *record;
    GameObject* o = st.object.get();
    assert(o->scene_ == this && "a snapshot belongs to the screen it was taken from");
    o->alive_ = true;
    o->destroyRequested_ = false;
    // Names and tags rarely change: compared, they are seldom written.
    if (o->name != st.name) o->name = st.name;
    if (o->tag != st.tag) o->tag = st.tag;
    o->activeSelf_ = st.activeSelf;
    o->localPosition_ = st.position;
    o->localRotation_ = st.rotation;
    o->localScale_ = st.scale;
    bool sameShape = o->components_.size() == st.components.size();
    if (sameShape && o->shape_ != st.shape)
      for (std::size_t i = 0; sameShape && i < st.components.size(); ++i)
        sameShape = typeid(*o->components_[i]) == typeid(*st.components[i]);
    if (sameShape) {
      // The components stay on the screen (a collider is put where it now
      // stands below).
      for (std::size_t i = 0; i < st.components.size(); ++i) o->components_[i]->CopyStateFrom(*st.components[i]);
    } else {
      for (const auto& c : o->components_) c->Detach();
      o->components_.clear();
      for (const auto& k : st.components) {
        std::unique_ptr<Component> c = k->Clone();
        c->started_ = k->started_;
        c->seq_ = k->seq_;
        c->owner_ = o;
        o->components_.push_back(std::move(c));
      }
    }
    o->shape_ = st.shape;
    for (const auto& c : o->components_) {
      if (!c->started_) {
        savedStarts.push_back(c.get());
      } else if (c->updates_) {
        savedUpdates.push_back(c.get());
      }
      if (c->role_ == Component::Role::Collider) savedColliders.push_back(c.get());
    }
  }
  for (const auto& record : s.objects_) {
    const SceneSnapshot::ObjectRecord& st = *record;
    GameObject* o = st.object.get();
    o->parent_ = st.parent;
    o->children_.clear();
    for (const SceneSnapshot::Child& child : st.children) {
      if (child.saved) {
        o->children_.push_back(child.saved);
      } else if (GameObject* k = keptObject(child.keptOutId)) {
        if (k->parent_ == o) o->children_.push_back(k);
      }  // else a kept-out child destroyed since the save
    }
  }

  // Unless something was moved into or out of a kept-out tree (or marked)
  // since the save, the saved objects' places are as they were.
  if (keptOutMoves_ != s.keptOutMoves_) {
    for (const auto& k : objects_) {
      GameObject* o = k.get();
      if (!isKept(o)) continue;
      // Saved objects that were moved under a kept-out one since the save
      // are back under their saved parents.
      auto& ch = o->children_;
      ch.erase(std::remove_if(ch.begin(), ch.end(), [stamp](const GameObject* c) { return c->restoreStamp_ == stamp; }),
               ch.end());
      // A kept-out object made under a saved parent after the save.
      if (o->id_ >= s.nextObjectId_ && o->parent_ && o->parent_->restoreStamp_ == stamp) o->parent_->children_.push_back(o);
    }
  }
  const uint64_t nextObjectId = keptAny ? std::max(s.nextObjectId_, keptOutNextId_) : s.nextObjectId_;
  const uint64_t nextSequence = keptAny ? std::max(s.nextSequence_, keptOutNextSequence_) : s.nextSequence_;

  // Saved and kept-out objects merged back into creation order (unless no
  // object came or went: the list is right as it is).
  if (revivedCount == 0 && killed) {
    // Only removals: the rest keeps its order.
    auto from = std::lower_bound(objects_.begin(), objects_.end(), firstKilled, byId);
    objects_.erase(std::remove_if(from, objects_.end(), [](const std::shared_ptr<GameObject>& o) { return !o->alive_; }),
                   objects_.end());
  } else if (revivedCount > 0) {
    std::vector<std::shared_ptr<GameObject>>& merged = restoreMerged_;
    merged.clear();
    merged.reserve(s.objects_.size() + keptCount);
    auto k = objects_.begin();
    auto nextKept = [&]() {
      while (k != objects_.end() && !(*k && isKept(k->get()))) ++k;
    };
    nextKept();
    for (const auto& st : s.objects_) {
      for (; k != objects_.end() && (*k)->id_ < st->object->id_; ++k, nextKept()) merged.push_back(std::move(*k));
      merged.push_back(st->object);
    }
    for (; k != objects_.end(); ++k, nextKept()) merged.push_back(std::move(*k));
    objects_.swap(merged);
    merged.clear();  // objects made after the save go here
  }

  // Active flags: every saved tree afresh; a kept-out subtree only where its
  // saved parent's flag changed (it was consistent before and nothing in it
  // was restored).
  for (const auto& st : s.objects_)
    if (!st->parent) RefreshRestored(st->object.get(), stamp);

  if (!keptAny) {
    // The whole screen was saved: index it afresh.
    physics_.Clear();
    for (const auto& o : objects_)
      for (const auto& c : o->components_) c->Attach();
  } else {
    // Kept-out colliders stay where they are indexed; saved ones go where
    // they stand now (back in, if their object was gone or replaced them).
    for (Component* c : savedColliders) physics_.Place(static_cast<CircleCollider*>(c));
  }
  // The Start and Update lists: kept-out components keep their entries
  // (picked out above), saved ones go in by the state they came back with.
  // Both parts are in creation order (the saved one nearly always): merged.
  auto rebuild = [&](std::vector<Component*>& list, std::vector<Component*>& saved) {
    if (!std::is_sorted(saved.begin(), saved.end(), BySequence)) std::sort(saved.begin(), saved.end(), BySequence);
    std::vector<Component*>& merged = restoreList_;
    merged.resize(list.size() + saved.size());
    std::merge(list.begin(), list.end(), saved.begin(), saved.end(), merged.begin(), BySequence);
    list.swap(merged);
  };
  rebuild(pending_, savedStarts);
  rebuild(updateList_, savedUpdates);
  startsDue_ = true;

  nextObjectId_ = nextObjectId;
  nextSequence_ = nextSequence;
  engine_.services().random().SetState(s.random_);
}

}  // namespace gb
