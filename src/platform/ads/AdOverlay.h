#pragma once

#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"

class SimulatedAdService;

// What the simulated network puts on the screen: its banner strip and its full-screen ad,
// drawn over everything the game draws.
class AdOverlay : public Drawable {
 public:
  explicit AdOverlay(const SimulatedAdService& service);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Where the full-screen ad's close control lies, in logical-screen pixels.
  static ScreenRect CloseRect();
  // The banner's strip along the bottom of the logical screen.
  static ScreenRect BannerRect();

  DrawSpace drawSpace() const override { return DrawSpace::ScreenOverlay; }
  int sortingOrder() const override;
  void Draw(Graphics& graphics, const View& view) override;

 private:
  void DrawBanner(Graphics& graphics) const;
  void DrawFullScreen(Graphics& graphics) const;

  const SimulatedAdService& service_;
};
