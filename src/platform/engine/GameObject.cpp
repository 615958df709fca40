#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().Find(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().FindWithTag(tag);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t moments) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->moments_ = moments;
  components_.push_back(std::move(component));
  Engine::Current().Register(c);
  // A component added to a live object wakes at once; one added while building waits for
  // the build to end, so that every configured field is set first.
  ApplyState(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Refresh();
}

void GameObject::OnHierarchyChanged() { Refresh(); }

void GameObject::Refresh() {
  const Transform* parent = transform_.parent();
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  bool parentDestroying = parent ? parent->gameObject()->destroying_ : false;
  bool wasActive = activeInHierarchy_;
  bool wasDestroying = destroying_;
  activeInHierarchy_ = activeSelf_ && parentActive;
  destroying_ = destroyRequested_ || parentDestroying;
  if (activeInHierarchy_ != wasActive || destroying_ != wasDestroying) {
    if ((wasActive && !wasDestroying) && (!activeInHierarchy_ || destroying_)) {
      // Deactivation and destruction end the timed routines of every component here.
      for (const auto& c : components_) Engine::Current().routines().StopAll(c.get());
    }
    ApplyComponentStates();
  }
  // Moments above may reparent, so the children are walked from a copy: a section of one
  // list shared by every level of the walk, read by index since deeper levels may move it,
  // so that switching a hierarchy on or off allocates nothing once the list has grown.
  thread_local std::vector<Transform*> walk;
  const size_t first = walk.size();
  walk.insert(walk.end(), transform_.children().begin(), transform_.children().end());
  const size_t end = walk.size();
  for (size_t i = first; i < end; ++i) {
    Transform* child = walk[i];
    if (child->parent() == &transform_) child->gameObject()->Refresh();
  }
  walk.resize(first);
}

void GameObject::ApplyComponentStates() {
  for (size_t i = 0; i < components_.size(); ++i) ApplyState(components_[i].get());
}

void GameObject::ApplyState(Component* c) {
  // Being destroyed changes nothing here: OnDisable and OnDestroy run at removal.
  if (constructing_ || destroying_ || c->destroyRequested_) return;
  if (activeInHierarchy_ && c->life_ == ComponentLife::Built) {
    c->life_ = ComponentLife::Awake;
    c->Awake();
  }
  bool want = c->enabled_ && runnable() && !c->destroyRequested_ && c->life_ != ComponentLife::Built;
  if (want && !c->live_) {
    c->live_ = true;
    c->OnEnable();
  } else if (!want && c->live_ && !destroying_) {
    c->live_ = false;
    c->OnDisable();
  }
}
