#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Drawable.h"
#include "platform/ui/ScreenQuad.h"

class CanvasGroup;
class GameObject;
class Graphic;
class Graphics;
class LayoutGroup;
class RectTransform;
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
  // The topmost raycast target under a screen point, or null (after laying out).
  Graphic* Raycast(glm::vec2 screen);
  // Every raycast target under a screen point, appended front to back (after laying out).
  void RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack);

  // Drawable
  DrawSpace drawSpace() const override;
  int sortingOrder() const override { return drawOrder; }
  bool VisibleTo(const Camera& camera) const override;
  void Draw(Graphics& graphics, const View& view) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One active object of the tree as the last layout found it, in hierarchy order. Drawing
  // and hit testing walk this list right after laying out, so they look nothing up again.
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;    // enabled ones only
    LayoutGroup* layout = nullptr;   // enabled ones only
    bool mask = false;
    int parent = -1;
    uint32_t end = 0;                // one past the last node of this subtree
    uint32_t firstGraphic = 0;       // this node's enabled graphics in graphics_
    uint32_t graphicCount = 0;
    glm::mat4 world{1.0f};
    glm::vec3 corners[4]{};          // the rectangle in world space
  };

  void PlaceRoot();
  void Collect(Transform* node, int parent);
  void Arrange(Node& node);
  ScreenQuad QuadOf(const Node& node, const Camera* camera) const;
  void DrawNode(Graphics& graphics, uint32_t index, float alpha, const Camera* camera) const;
  void RaycastNode(uint32_t index, glm::vec2 screen, Graphic*& top, std::vector<Graphic*>* all) const;
  bool PassesFilters(const Graphic& graphic, glm::vec2 screen) const;

  std::vector<Node> nodes_;
  std::vector<Graphic*> graphics_;
};
