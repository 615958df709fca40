#pragma once

#include <vector>

#include <glm/glm.hpp>

class Camera;
class Graphics;

// How a drawable is placed: in the world, seen through each camera, or on the screen
// overlay above every camera.
enum class DrawSpace { World, ScreenOverlay };

// The view a drawable is drawn in: a camera (world space) or the overlay (camera null).
struct View {
  const Camera* camera = nullptr;
  // Set by Of(): the camera's drawn pose as one affine map, so that mapping the corners of
  // thousands of sprites a frame does not recompute the camera's pose for each point.
  bool prepared = false;
  glm::vec3 toScreenX{0.0f}, toScreenY{0.0f};
  glm::vec2 toScreenOffset{0.0f};
  float ppu = 1.0f;

  // A prepared view of `camera` as it is now (null for the overlay).
  static View Of(const Camera* camera);
  // World point to logical-screen pixels through the camera's drawn pose (shake included).
  glm::vec2 WorldToScreen(glm::vec3 world) const;
  // A world displacement as a displacement on the screen.
  glm::vec2 WorldToScreenVector(glm::vec3 displacement) const;
  float pixelsPerUnit() const;
};

// Anything the renderer draws: sprites, lines, particles, canvases. Drawables register
// themselves while enabled; the renderer draws each camera's world drawables in rising
// sorting order, then the overlay ones.
class Drawable {
 public:
  virtual ~Drawable();
  virtual DrawSpace drawSpace() const { return DrawSpace::World; }
  virtual int sortingOrder() const { return 0; }
  // Whether this drawable shows in `camera` (several cameras may exist).
  virtual bool VisibleTo(const Camera& /*camera*/) const { return true; }
  // Called by the renderer for each world view before it sorts what it draws: false when
  // Draw would draw nothing in `view` (off the screen, say), so that the renderer sorts and
  // draws only what shows. A drawable may keep what it worked out here for the Draw that
  // follows in the same view; nothing runs in between but other drawables' Draw.
  virtual bool PrepareDraw(const View& /*view*/) { return true; }
  virtual void Draw(Graphics& graphics, const View& view) = 0;

  void RegisterDrawable();
  void UnregisterDrawable();

  static const std::vector<Drawable*>& All();

 private:
  bool registered_ = false;
};
