#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/EngineSystem.h"

class Camera;
class Drawable;
class Graphics;

// Draws the frame: every enabled camera on an active object in rising depth order (each
// clearing first if it asks to) with the world drawables it sees, in rising sorting order,
// ties kept in the order the drawables were enabled; then the screen overlay drawables.
// A camera's drawables are culled before they are sorted (Drawable::PrepareDraw), since
// most of a scene's sprites are often off the screen; the order of what is drawn is the same.
// Installing a renderer makes its graphics the one that sprites are loaded through.
class Renderer : public EngineSystem {
 public:
  explicit Renderer(Graphics& graphics);
  ~Renderer() override;

  void OnDraw() override;
  Graphics& graphics() { return graphics_; }

  struct Stats {
    int cameras = 0;
    int drawables = 0;  // world drawables drawn per camera summed, plus overlay ones
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct Entry {
    // The sorting order above the place in the enable order: one comparison sorts by the
    // first and breaks ties by the second, so a plain sort is stable and allocates nothing.
    uint64_t key;
    Drawable* drawable;
  };
  static void Sort(std::vector<Entry>& entries);
  void CollectCameras();
  void CollectDrawables();
  void DrawCamera(const Camera& camera);

  Graphics& graphics_;
  std::vector<Camera*> cameras_;
  std::vector<Entry> world_;    // in the order they were enabled
  std::vector<Entry> visible_;  // what the camera being drawn shows, sorted
  std::vector<Entry> overlay_;
  Stats stats_;
};
