#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Graphics.h"
#include "platform/ui/ScreenQuad.h"

class Camera;
class Canvas;

// The rectangle of a user-interface object, laid out inside its parent's rectangle.
//
// The anchors are fractions (0..1, from the bottom left) of the parent's rectangle; where they
// differ the rectangle stretches with the parent. The size is the anchors' span plus
// sizeDelta. anchoredPosition is where the pivot sits relative to the anchors' reference point
// (the point of the anchor box at the pivot's fractions).
//
// The Transform beside it stays the truth for placement, so world-space code that reads or
// writes transform()->position() of a widget sees and moves what is drawn:
//   transform local position (x, y) = parent-pivot-relative reference point + anchoredPosition
// (z, rotation and scale are left to the Transform and apply around the pivot). An object
// without a parent rectangle (a canvas, or a widget under a plain object) has a reference
// point of 0: its anchoredPosition is its local position. Under an overlay canvas, world
// positions are therefore logical-screen pixels; under a camera canvas they are world units.
//
// A layout pass (each frame, and whenever a position is read or set here) keeps the
// anchoredPosition when anchors, pivot or the parent's size change, and adopts a direct write
// to the Transform's local position. At its first layout the RectTransform keeps a non-zero
// local position already given to its object (an object copied at a position); otherwise it
// places the object at its anchoredPosition, (0, 0) unless set.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // Anchors at one point with this size: the common way to place a fixed-size widget.
  void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Anchors spanning the whole parent with no margin.
  void Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
  }

  // Width and height in the object's own units.
  glm::vec2 size() const;
  // The rectangle in the object's own space, relative to its pivot.
  ScreenRect rect() const;
  // The parent object's RectTransform, or null.
  RectTransform* parentRect() const;
  // The outermost canvas above (or on) this object, or null.
  Canvas* canvas() const;

  // The rectangle's corners in world space, counter-clockwise from the bottom left.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // Where the rectangle is on the screen through its canvas; false outside a canvas.
  bool GetScreenQuad(ScreenQuad& quad) const;
  // A screen point in this rectangle's own space (pivot-relative); false outside a canvas or
  // for a rectangle of no area.
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;

  // Brings the Transform's local position up to date with the layout (see above).
  void Sync();

  void Awake() override { Sync(); }

 private:
  friend class Canvas;
  glm::vec2 SizeIn(glm::vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
  // The anchors' reference point in the parent's space; the parent's size is passed so that
  // the canvas's layout pass, which has it at hand, need not look it up again.
  glm::vec2 ReferencePoint(const RectTransform* parent, glm::vec2 parentSize) const;
  glm::vec2 ReferencePoint() const;
  void SyncWith(const RectTransform* parent, glm::vec2 parentSize);

  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 synced_{0.0f};  // the local (x, y) this wrote last
  bool initialized_ = false;
  glm::vec2 layoutSize_{0.0f};  // the size at the last sync, read by the canvas right after
};
