#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class Canvas;
class Component;
class Engine;
class Graphic;

// Turns the pointer into user-interface events. It runs as an engine system right after the
// frame's input is read (before any Update), so components see this frame's clicks and
// IsPointerOverUI() already answers for this frame's pointer.
//
// Each frame it lays out the visible canvases and hit-tests the pointer front to back: overlay
// canvases above camera ones, higher drawOrder first, and within a canvas the graphic drawn
// last first. Only graphics with raycastTarget count, and every RaycastFilter from the graphic
// up to its canvas must agree. Then:
//   - OnPointerEnter / OnPointerExit go to every object of the hovered chain (the hit object
//     and its parents up to the canvas) that joins or leaves it, deepest first;
//   - OnPointerDown / OnPointerUp / OnPointerClick go to the nearest control (Selectable) at
//     or above the hit object, or to the hit object itself when there is none; a click only
//     when the release lands on the same control as the press;
//   - the nearest DragHandler above the press follows the held pointer; once a drag that
//     waits for the threshold starts on another object (a scroll view under a button), the
//     press is let go with OnPointerUp and no click;
//   - the wheel goes to the nearest ScrollView above the hovered object.
// Every moment goes to all components of the object that may take moments (started, active,
// enabled). A press selects the nearest control (input fields keep the focus while selected).
class EventSystem : public EngineSystem {
 public:
  // Adds an event system to `engine` unless it has one; returns it.
  static EventSystem* Install(Engine& engine);
  // The running engine's event system, or null.
  static EventSystem* current();
  // Whether the pointer is over a raycast target this frame (false without an event system).
  static bool IsPointerOverUI();
  // Whether the pointer is over a control (a button, slider, toggle…) this frame: a press
  // there is the control's, not the game's. A text or picture of the HUD is not one.
  static bool IsPointerOverControl();

  float dragThreshold = 10.0f;  // logical pixels

  bool pointerOverUI() const { return hovered_ != nullptr; }
  // The object of the topmost graphic under the pointer, or null.
  GameObject* hoveredObject() const { return hovered_.get(); }
  GameObject* selectedObject() const { return selected_.get(); }
  void SetSelected(GameObject* object) { selected_ = object; }

  // Hit tests a screen point now: the raycast targets under it, front to back.
  void RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack);
  Graphic* Raycast(glm::vec2 screen);

  void OnServiceEvents() override;
  void OnSceneUnloading() override;
  // Clicks on the game's widgets are the game's input: none reach them under a full-screen ad.
  bool PausesWithGameFrames() const override { return true; }

 private:
  // The visible root canvases, front to back.
  const std::vector<Canvas*>& SortedCanvases();
  void UpdateHover(GameObject* target);
  void Press(GameObject* target, glm::vec2 position);
  void Release(GameObject* target, glm::vec2 position);
  void Drag(glm::vec2 position);
  void BeginDrag(glm::vec2 position);
  void Scroll(GameObject* target, glm::vec2 delta);
  Component* DragTargetOf(GameObject* target) const;
  static GameObject* PressTargetOf(GameObject* target);
  static void Send(GameObject* object, void (Component::*moment)(), const char* name);

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  Ref<GameObject> selected_;
  Ref<Component> drag_;
  glm::vec2 pressPosition_{0.0f};
  bool dragging_ = false;
  std::vector<Ref<GameObject>> hoverChain_;  // deepest first
  std::vector<Ref<GameObject>> nextChain_;
  std::vector<Canvas*> canvases_;
};
