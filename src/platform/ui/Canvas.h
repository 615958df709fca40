#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Drawable.h"

class Graphic;
class Graphics;
class Transform;

enum class CanvasRenderMode {
  // Above every camera, in logical-screen pixels.
  ScreenSpaceOverlay,
  // Fills the screen like an overlay but is drawn in worldCamera's pass, sorted among the
  // world's drawables by drawOrder; without a camera it falls back to the overlay.
  ScreenSpaceCamera,
  // A rectangle placed in the world by its own transform, seen through every camera.
  WorldSpace,
};

// The root of a tree of widgets: it lays the tree out, draws it in hierarchy order (parents
// before children, later siblings on top) and answers hit tests front to back.
//
// A screen-space canvas covers the logical screen (1920 × 1080, the reference resolution) and
// places its own transform: an overlay canvas sits at the screen centre with no rotation or
// scale, so world positions of its widgets are screen pixels; a camera canvas sits
// planeDistance in front of its camera, turned with it and scaled to one screen pixel, so
// world positions of its widgets are world points under the pixels where they show. A canvas
// below another canvas is drawn as part of the outer one.
class Canvas : public Component, public Drawable {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  int drawOrder = 0;  // higher draws later (on top) among canvases of the same pass
  float planeDistance = 10.0f;

  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& allCanvases();
  // Lays out every enabled root canvas now (positions read right after a change are current).
  static void ForceUpdateCanvases();

  bool isRootCanvas() const;
  // Whether it shows: an active, enabled root whose camera (if it needs one) draws.
  bool isVisible() const;
  // Drawn in the overlay pass (an overlay canvas, or a camera canvas with no camera).
  bool drawsAsOverlay() const;
  // The camera points are mapped through for hit tests; null for the overlay.
  const Camera* eventCamera() const;
  // A world point on the logical screen; `viewCamera` is used by world-space canvases only.
  glm::vec2 WorldToScreen(glm::vec3 world, const Camera* viewCamera) const;

  // Places the canvas, fits and arranges layout groups and syncs every rectangle below.
  void UpdateLayout();
  // The topmost raycast target under a screen point, or null.
  Graphic* Raycast(glm::vec2 screen) const;
  // Every raycast target under a screen point, appended front to back.
  void RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack) const;

  // Drawable
  DrawSpace drawSpace() const override;
  int sortingOrder() const override { return drawOrder; }
  bool VisibleTo(const Camera& camera) const override;
  void Draw(Graphics& graphics, const View& view) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceRoot();
  void DrawNode(Graphics& graphics, Transform* node, float alpha, const Camera* camera) const;
  void RaycastNode(Transform* node, glm::vec2 screen, Graphic*& top, std::vector<Graphic*>* all) const;
  bool PassesFilters(const Graphic& graphic, glm::vec2 screen) const;
};
