#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "Mask.h"
#include "Paint.h"
#include "Path.h"

// An RGBA picture in premultiplied float colour, painted with anti-aliased shapes. Shapes and
// paints are given in design coordinates mapped through `transform`.
class Canvas {
 public:
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }

  Affine transform;
  // Shapes that cross the left or right edge also appear at the other edge, for pictures that
  // tile horizontally.
  bool wrapX = false;

  void Clear(Color c = {0, 0, 0, 0});
  void Fill(const Path& path, const Paint& paint, float opacity = 1, const Mask* clip = nullptr);
  void Stroke(const Path& path, float width, const Paint& paint, float opacity = 1, const Mask* clip = nullptr);
  // Paints through a coverage mask already in pixel coordinates.
  void FillMask(const Mask& mask, const Paint& paint, float opacity = 1, const Mask* clip = nullptr);
  // The coverage of a path under the current transform.
  Mask MaskOf(const Path& path) const;
  // Everything painted so far, as coverage.
  Mask Alpha() const;

  // Composites another canvas with its top-left corner at (x, y).
  void Draw(const Canvas& src, float x, float y, float opacity = 1);
  // Composites another canvas through a pixel-space map (bilinear sampling).
  void DrawTransformed(const Canvas& src, const Affine& map, float opacity = 1);

  // A solid rim of `radius` pixels around everything painted so far, beneath it.
  void Outline(float radius, Color color);
  // A soft shadow of everything painted, offset and blurred, beneath it.
  void Shadow(float dx, float dy, float blur, Color color);
  // A soft halo beneath everything painted so far.
  void Glow(float blur, Color color, float strength = 1);
  void Blur(float radius);
  void FlipHorizontal();
  void MultiplyAlpha(float s);

  Color Pixel(int x, int y) const;  // straight alpha
  bool SavePng(const std::string& file, std::string* error) const;

 private:
  struct Px {
    float r, g, b, a;
  };
  void Blend(int x, int y, Color c, float cov, Paint::Blend mode);
  void FillOnce(const Path& path, const Paint& paint, float opacity, const Mask* clip);
  void Under(const Mask& m, Color color);

  int w_, h_;
  std::vector<Px> px_;
};
