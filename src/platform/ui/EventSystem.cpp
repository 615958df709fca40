/*
 * Hit-tests the pointer once per frame and turns the result into hover, press, drag, click and
 * scroll calls. OnServiceEvents drives this: Press stores the pressed object and the drag handler,
 * Drag waits for the threshold and calls BeginDrag, and Release ends both and decides on the
 * click. These stages share pressed_, drag_ and dragging_ from frame to frame; the first two are
 * Refs, so they are checked for null before use.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/MomentCall.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace {

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  for (const auto& r : chain) {
    if (r.get() == object) return true;
  }
  return false;
}

// Front to back: the overlay above every camera pass; cameras that draw later above earlier
// ones; within a pass the higher drawOrder, then the later enabled (drawn later) first.
bool InFrontOf(const Canvas* a, const Canvas* b, size_t indexA, size_t indexB) {
  bool overlayA = a->drawsAsOverlay(), overlayB = b->drawsAsOverlay();
  if (overlayA != overlayB) return overlayA;
  if (!overlayA) {
    const Camera* ca = a->eventCamera();
    const Camera* cb = b->eventCamera();
    // A canvas without an event camera counts as depth 0.
    int da = ca ? ca->depth : 0, db = cb ? cb->depth : 0;
    if (da != db) return da > db;
  }
  if (a->drawOrder != b->drawOrder) return a->drawOrder > b->drawOrder;
  return indexA > indexB;
}

}  // namespace

EventSystem* EventSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<EventSystem>()) return existing;
  return engine.AddSystem(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::current() { return Engine::Exists() ? Engine::Current().GetSystem<EventSystem>() : nullptr; }

bool EventSystem::IsPointerOverUI() {
  EventSystem* events = current();
  return events && events->pointerOverUI();
}

bool EventSystem::IsPointerOverControl() {
  EventSystem* events = current();
  if (!events || !events->hovered_) return false;
  // The hit object may be just a label inside a button, so the control is looked for from there
  // upwards.
  GameObject* target = events->PressTargetOf(events->hovered_.get());
  return target && target->GetComponent<Selectable>();
}

const std::vector<Canvas*>& EventSystem::SortedCanvases() {
  canvases_.clear();
  const auto& all = Canvas::allCanvases();
  for (Canvas* c : all) {
    if (c->isVisible()) canvases_.push_back(c);
  }
  // Enabling order breaks ties; the registry keeps it, so compare positions in it.
  auto indexOf = [&all](const Canvas* c) {
    return static_cast<size_t>(std::find(all.begin(), all.end(), c) - all.begin());
  };
  std::sort(canvases_.begin(), canvases_.end(), [&](const Canvas* a, const Canvas* b) {
    return InFrontOf(a, b, indexOf(a), indexOf(b));
  });
  return canvases_;
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack) {
  // Each canvas appends its own hits front to back, so taking the canvases in that order keeps the
  // whole list sorted.
  for (Canvas* c : SortedCanvases()) c->RaycastAll(screen, frontToBack);
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
  for (Canvas* c : SortedCanvases()) {
    if (Graphic* hit = c->Raycast(screen)) return hit;
  }
  return nullptr;
}

void EventSystem::OnServiceEvents() {
  const InputState& in = Input::state();
  Graphic* hit = Raycast(in.pointer);
  GameObject* target = hit ? hit->gameObject() : nullptr;
  hovered_ = target;
  UpdateHover(target);

  // A release and a new press in one frame: the old press ends first.
  bool releaseFirst = in.wentUp && in.wentDown && in.held;
  if (releaseFirst) Release(target, in.pointer);
  // A tap that goes down and up within one frame and is no longer held runs Press, Drag and
  // Release in this order, so it still clicks.
  if (in.wentDown) Press(target, in.pointer);
  // Drag also runs on the frame of a plain release, so the handler gets the last position before
  // OnEndDrag.
  if (in.held || in.wentUp) Drag(in.pointer);
  if (in.wentUp && !releaseFirst) Release(target, in.pointer);
  if (in.scroll != glm::vec2(0.0f)) Scroll(target, in.scroll);
}

// Forgets the pointer's state without sending OnPointerExit, OnPointerUp or OnEndDrag.
void EventSystem::OnSceneUnloading() {
  hovered_.reset();
  pressed_.reset();
  selected_.reset();
  drag_.reset();
  dragging_ = false;
  hoverChain_.clear();
}

void EventSystem::Send(GameObject* object, void (Component::*moment)(), const char* name) {
  if (!object) return;
  // By index: a moment may add components (they have not started and are skipped).
  const auto& components = object->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // Asked right before each call, so a component that an earlier one has just disabled is passed
    // over.
    if (c->ReceivesMoments()) CallMoment(*c, name, [c, moment] { (c->*moment)(); });
  }
}

// Compares the old and new chains and sends exits before enters. Moving between two buttons in one
// panel leaves the panel in both chains, so it hears nothing. The swap keeps the new chain for the
// next frame and reuses the old storage.
void EventSystem::UpdateHover(GameObject* target) {
  nextChain_.clear();
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
    nextChain_.push_back(t->gameObject());
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  for (const auto& old : hoverChain_) {
    GameObject* o = old.get();
    if (o && !Contains(nextChain_, o)) Send(o, &Component::OnPointerExit, "OnPointerExit");
  }
  for (const auto& next : nextChain_) {
    GameObject* o = next.get();
    if (o && !Contains(hoverChain_, o)) Send(o, &Component::OnPointerEnter, "OnPointerEnter");
  }
  std::swap(hoverChain_, nextChain_);
}

// Does not ask whether the control is interactable; Button makes that check itself when the click
// arrives.
GameObject* EventSystem::PressTargetOf(GameObject* target) {
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
    auto* control = t->gameObject()->GetComponent<Selectable>();
    if (control && control->isActiveAndEnabled()) return t->gameObject();
  }
  return target;
}

// Returns the Component rather than the DragHandler so that drag_, a Ref to a Component, can hold
// it; callers cast back.
Component* EventSystem::DragTargetOf(GameObject* target) const {
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (dynamic_cast<DragHandler*>(c.get()) && c->ReceivesMoments()) return c.get();
    }
  }
  return nullptr;
}

void EventSystem::Press(GameObject* target, glm::vec2 position) {
  GameObject* pressTarget = PressTargetOf(target);
  pressed_ = pressTarget;
  pressPosition_ = position;
  dragging_ = false;
  // Searched from the hit object, not from the control, so a handler between the two is found as
  // well.
  drag_ = DragTargetOf(target);
  // A press selects the control under it, and a press on anything else selects nothing.
  bool isControl = pressTarget && pressTarget->GetComponent<Selectable>();
  selected_ = isControl ? pressTarget : nullptr;
  Send(pressTarget, &Component::OnPointerDown, "OnPointerDown");
  // drag_ is read only now, because an OnPointerDown listener may have removed the handler.
  auto* handler = drag_ ? dynamic_cast<DragHandler*>(drag_.get()) : nullptr;
  if (handler && !handler->useDragThreshold()) BeginDrag(position);
}

// Reports the press point first, then the current one if it differs: pressed at (100, 100) and now
// at (112, 100), the handler gets OnBeginDrag with the first and OnDrag with the second. A handler
// on the pressed object itself leaves pressed_ set, so a click can still follow.
void EventSystem::BeginDrag(glm::vec2 position) {
  Component* c = drag_.get();
  if (!c || !c->ReceivesMoments()) return;
  dragging_ = true;
  if (GameObject* p = pressed_.get(); p && p != c->gameObject()) {
    Send(p, &Component::OnPointerUp, "OnPointerUp");
    pressed_.reset();
  }
  auto* handler = dynamic_cast<DragHandler*>(c);
  handler->OnBeginDrag(pressPosition_);
  if (position != pressPosition_) handler->OnDrag(position);
}

void EventSystem::Drag(glm::vec2 position) {
  Component* c = drag_.get();
  if (!c) return;
  if (!dragging_) {
    // A travel of exactly dragThreshold already starts the drag.
    if (glm::length(position - pressPosition_) < dragThreshold) return;
    BeginDrag(position);
    return;
  }
  if (c->ReceivesMoments()) dynamic_cast<DragHandler*>(c)->OnDrag(position);
}

void EventSystem::Release(GameObject* target, glm::vec2 position) {
  // Empty when a drag on another object took over the press, so neither OnPointerUp nor a click is
  // sent here.
  if (GameObject* p = pressed_.get()) {
    Send(p, &Component::OnPointerUp, "OnPointerUp");
    if (PressTargetOf(target) == p) Send(p, &Component::OnPointerClick, "OnPointerClick");
  }
  Component* c = drag_.get();
  if (dragging_ && c && c->ReceivesMoments()) dynamic_cast<DragHandler*>(c)->OnEndDrag(position);
  pressed_.reset();
  drag_.reset();
  dragging_ = false;
}

// The nearest view that takes moments gets the wheel, and the views around it get nothing.
void EventSystem::Scroll(GameObject* target, glm::vec2 delta) {
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
    auto* view = t->gameObject()->GetComponent<ScrollView>();
    if (view && view->ReceivesMoments()) {
      view->OnScroll(delta);
      return;
    }
  }
}
