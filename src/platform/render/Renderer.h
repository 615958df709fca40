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
// Installing a renderer makes its graphics the one that sprites are loaded through.
class Renderer : public EngineSystem {
 public:
  explicit Renderer(Graphics& graphics);
  ~Renderer() override;

  void OnDraw() override;
  Graphics& graphics() { return graphics_; }

  struct Stats {
    int cameras = 0;
    int drawables = 0;  // world drawables per camera summed, plus overlay ones
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct Entry {
    int order;
    uint32_t sequence;
    Drawable* drawable;
  };
  void CollectCameras();
  void CollectDrawables();
  void DrawCamera(const Camera& camera);

  Graphics& graphics_;
  std::vector<Camera*> cameras_;
  std::vector<Entry> world_;
  std::vector<Entry> overlay_;
  Stats stats_;
};
