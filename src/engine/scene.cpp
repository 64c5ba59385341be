#include "engine/scene.hpp"

#include <algorithm>
#include <cassert>
#include <typeinfo>
#include <unordered_map>

#include "engine/engine.hpp"

namespace gb {

namespace {

bool BySequence(const Component* a, const Component* b) { return a->sequence() < b->sequence(); }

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
  if (pending_.empty()) return;
  std::vector<Component*> batch;
  batch.swap(pending_);
  std::vector<Component*> waiting;
  for (Component* c : batch) {
    GameObject* o = c->owner_;
    if (!o->alive_) continue;
    if (c->started_) continue;
    if (o->activeInHierarchy_ && c->enabled_) {
      c->started_ = true;
      c->Start();
      if (c->updates_) InsertUpdate(c);
    } else {
      waiting.push_back(c);  // starts on the first frame it is active and enabled
    }
  }
  // Components created while the batch ran were appended to pending_; they
  // are newer than every waiting one, so the order stays creation order.
  waiting.insert(waiting.end(), pending_.begin(), pending_.end());
  pending_.swap(waiting);
}

void Scene::RunFixedUpdates() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c->enabled_ && c->owner_->alive_ && c->owner_->activeInHierarchy_) c->FixedUpdate();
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
}

void Scene::RunDestroys() {
  bool killed = false;
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* root : queue) {
      if (!root->alive_) continue;
      std::vector<GameObject*> subtree;
      CollectPreOrder(root, subtree);
      for (GameObject* o : subtree)
        if (o->alive_) Kill(o, true);
      if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
      }
      killed = true;
    }
  }
  if (killed) RebuildLists();
}

void Scene::RebuildLists() {
  // The component lists first: dropping an object may free its components.
  auto dead = [](const Component* c) { return !c->owner_->alive_; };
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
  updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(), dead), updateList_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::shared_ptr<GameObject>& o) { return !o->alive_; }),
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

bool Scene::SaveInto(SceneSnapshot& s, std::string* whyNot) const {
  if (!AtRest(whyNot)) return false;
  std::size_t n = 0;
  std::size_t bytes = sizeof(SceneSnapshot);
  const uint64_t stamp = ++saveStamp_;
  s.objects_.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (o->keptOutOfSnapshots()) continue;
    if (n == s.objects_.size()) s.objects_.emplace_back();
    o->saveStamp_ = stamp;
    o->saveSlot_ = static_cast<uint32_t>(n);
    SceneSnapshot::ObjectState& st = s.objects_[n++];
    st.object = o;
    st.name = o->name;
    st.tag = o->tag;
    st.activeSelf = o->activeSelf_;
    st.position = o->localPosition_;
    st.rotation = o->localRotation_;
    st.scale = o->localScale_;
    // A reused snapshot copies into the component copies it already holds
    // when they are of the same types in the same order.
    bool sameShape = st.components.size() == o->components_.size();
    if (sameShape && st.shape != o->shape_)
      for (std::size_t i = 0; sameShape && i < st.components.size(); ++i)
      sameShape = typeid(*st.components[i]) == typeid(*o->components_[i]);
    if (sameShape) {
      for (std::size_t i = 0; i < st.components.size(); ++i) {
        Component& k = *st.components[i];
        const Component& c = *o->components_[i];
        k.CopyStateFrom(c);
        k.started_ = c.started_;
        k.seq_ = c.seq_;
      }
    } else {
      st.components.clear();
      st.components.reserve(o->components_.size());
      for (const auto& c : o->components_) {
        std::unique_ptr<Component> k = c->Clone();
        k->started_ = c->started_;
        k->seq_ = c->seq_;
        st.components.push_back(std::move(k));
      }
    }
    st.shape = o->shape_;
  }
  s.objects_.resize(n);
  // Parents and children by their places in the snapshot, now that every
  // saved object has one.
  for (SceneSnapshot::ObjectState& st : s.objects_) {
    const GameObject* o = st.object.get();
    st.parentSlot = o->parent_ && o->parent_->saveStamp_ == stamp ? o->parent_->saveSlot_ : SceneSnapshot::kNoSlot;
    st.children.clear();
    for (const GameObject* c : o->children_)
      st.children.push_back(c->saveStamp_ == stamp ? c->saveSlot_ : (c->id_ | SceneSnapshot::kKeptOutChild));
    bytes += sizeof(SceneSnapshot::ObjectState) + st.name.capacity() + st.tag.capacity() +
             st.children.capacity() * sizeof(uint64_t) + st.components.size() * (sizeof(void*) + 160);
  }
  s.nextObjectId_ = nextObjectId_;
  s.nextSequence_ = nextSequence_;
  s.random_ = engine_.services().random().state();
  s.bytes_ = bytes;
  return true;
}

void Scene::Restore(const SceneSnapshot& s) {
  routines_.Clear();
  destroyQueue_.clear();

  const uint64_t stamp = ++restoreStamp_;
  for (const auto& st : s.objects_) st.object->restoreStamp_ = stamp;

  // Objects not in the snapshot: kept-out ones stay as they are; the rest
  // were made after the save and go, with no callbacks run for them.
  std::vector<std::shared_ptr<GameObject>>& kept = restoreKept_;
  kept.clear();
  for (const auto& o : objects_) {
    if (!o->alive_ || o->restoreStamp_ == stamp) continue;
    if (o->keptOutOfSnapshots())
      kept.push_back(o);
    else
      Kill(o.get(), false);
  }
  auto keptObject = [&kept](uint64_t id) -> GameObject* {
    auto it = std::lower_bound(kept.begin(), kept.end(), id,
                               [](const std::shared_ptr<GameObject>& o, uint64_t v) { return o->id_ < v; });
    return it != kept.end() && (*it)->id_ == id ? it->get() : nullptr;
  };

  for (const auto& st : s.objects_) {
    GameObject* o = st.object.get();
    assert(o->scene_ == this && "a snapshot belongs to the screen it was taken from");
    o->alive_ = true;
    o->destroyRequested_ = false;
    o->name = st.name;
    o->tag = st.tag;
    o->activeSelf_ = st.activeSelf;
    o->localPosition_ = st.position;
    o->localRotation_ = st.rotation;
    o->localScale_ = st.scale;
    bool sameShape = o->components_.size() == st.components.size();
    if (sameShape && o->shape_ != st.shape)
      for (std::size_t i = 0; sameShape && i < st.components.size(); ++i)
        sameShape = typeid(*o->components_[i]) == typeid(*st.components[i]);
    if (sameShape) {
      for (std::size_t i = 0; i < st.components.size(); ++i) {
        Component* c = o->components_[i].get();
        c->Detach();
        c->CopyStateFrom(*st.components[i]);
      }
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
  }
  for (const auto& st : s.objects_) {
    GameObject* o = st.object.get();
    o->parent_ = st.parentSlot != SceneSnapshot::kNoSlot ? s.objects_[st.parentSlot].object.get() : nullptr;
    o->children_.clear();
    for (uint64_t child : st.children) {
      if (!(child & SceneSnapshot::kKeptOutChild)) {
        o->children_.push_back(s.objects_[child].object.get());
      } else if (GameObject* k = keptObject(child & ~SceneSnapshot::kKeptOutChild)) {
        if (k->parent_ == o) o->children_.push_back(k);
      }  // else a kept-out child destroyed since the save
    }
  }

  uint64_t nextObjectId = s.nextObjectId_;
  uint64_t nextSequence = s.nextSequence_;
  for (const auto& k : kept) {
    GameObject* o = k.get();
    // Saved objects that were moved under a kept-out one since the save are
    // back under their saved parents.
    auto& ch = o->children_;
    ch.erase(std::remove_if(ch.begin(), ch.end(), [stamp](const GameObject* c) { return c->restoreStamp_ == stamp; }),
             ch.end());
    // A kept-out object made under a saved parent after the save.
    if (o->id_ >= s.nextObjectId_ && o->parent_ && o->parent_->restoreStamp_ == stamp) o->parent_->children_.push_back(o);
    nextObjectId = std::max(nextObjectId, o->id_ + 1);
    for (const auto& c : o->components_) nextSequence = std::max(nextSequence, c->seq_ + 1);
  }

  // Saved and kept-out objects merged back into creation order.
  std::vector<std::shared_ptr<GameObject>>& merged = restoreMerged_;
  merged.clear();
  merged.reserve(s.objects_.size() + kept.size());
  {
    auto k = kept.begin();
    for (const auto& st : s.objects_) {
      for (; k != kept.end() && (*k)->id_ < st.object->id_; ++k) merged.push_back(*k);
      merged.push_back(st.object);
    }
    merged.insert(merged.end(), k, kept.end());
  }
  const bool keptAny = !kept.empty();
  objects_.swap(merged);
  merged.clear();  // objects made after the save go here
  kept.clear();

  std::vector<GameObject*>& changed = restoreChanged_;
  changed.clear();
  for (const auto& o : objects_)
    if (!o->parent_) {
      o->activeInHierarchy_ = !o->activeSelf_;  // force a refresh of the whole tree
      o->RefreshActiveInHierarchy(changed);
    }

  pending_.clear();
  updateList_.clear();
  if (!keptAny) {
    // The whole screen was saved: index it afresh.
    physics_.Clear();
    for (const auto& o : objects_)
      for (const auto& c : o->components_) c->Attach();
  } else {
    // Kept-out colliders stay where they are indexed; saved ones were taken
    // out above and go back in.
    for (const auto& st : s.objects_)
      for (const auto& c : st.object->components_) c->Attach();
  }
  for (const auto& o : objects_)
    for (const auto& c : o->components_) {
      if (!c->started_)
        pending_.push_back(c.get());
      else if (c->updates_)
        updateList_.push_back(c.get());
    }
  std::sort(pending_.begin(), pending_.end(), BySequence);
  std::sort(updateList_.begin(), updateList_.end(), BySequence);

  nextObjectId_ = nextObjectId;
  nextSequence_ = nextSequence;
  engine_.services().random().SetState(s.random_);
}

}  // namespace gb
