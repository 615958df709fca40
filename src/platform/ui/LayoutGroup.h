#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class RectTransform;

// Stacks the active children of its object in sibling order, left to right (horizontal) or
// top to bottom (vertical), with padding inside its rectangle and spacing between children.
//
// Each child is pinned to the group's top-left corner (anchors (0, 1)) and keeps its own
// size (its sizeDelta); its pivot is honoured. Children without a RectTransform are skipped.
class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  // Where children sit across the stacking direction (top, middle or bottom of a horizontal
  // row; left, centre or right of a vertical column).
  enum class CrossAlign { Start, Center, End };

  Axis axis = Axis::Vertical;
  float spacing = 0.0f;
  float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
  CrossAlign crossAlign = CrossAlign::Start;
  // Children take the group's inner size across the stacking direction.
  bool expandCross = false;
  // The group's own size along the stacking direction follows its children (a scroll view's
  // content, so that it scrolls exactly as far as its entries reach).
  bool fitToChildren = false;

  // Called by the canvas's layout pass: first FitToChildren bottom-up, then ArrangeChildren
  // top-down.
  void FitToChildren();
  void ArrangeChildren();

 private:
  // The children's extent along the stacking direction, padding included.
  float ContentLength() const;
};
