#pragma once

#include <glm/glm.hpp>

// A component that follows the pointer while it is held after a press on its object or a
// child (a slider, a scroll view). Points are logical-screen pixels.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Scroll views wait for the pointer to travel a little, so that a tap on a button inside
  // them stays a click; sliders follow at once.
  virtual bool useDragThreshold() const { return true; }
  virtual void OnBeginDrag(glm::vec2 /*pressPosition*/) {}
  virtual void OnDrag(glm::vec2 /*position*/) {}
  virtual void OnEndDrag(glm::vec2 /*position*/) {}
};
