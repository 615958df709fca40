#pragma once

#include <initializer_list>
#include <vector>

#include "Geometry.h"

// A set of closed polygons (curves are flattened as they are added). Filled shapes use the
// non-zero rule; holes are contours of the opposite direction (see Ring).
class Path {
 public:
  using Contour = std::vector<Vec2>;

  Path& MoveTo(float x, float y);
  Path& LineTo(float x, float y);
  Path& QuadTo(float cx, float cy, float x, float y);
  Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  Path& Close();
  Path& Add(const Path& other);

  static Path Rect(float x, float y, float w, float h);
  static Path RoundRect(float x, float y, float w, float h, float r);
  static Path Ellipse(float cx, float cy, float rx, float ry);
  static Path Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
  static Path Ring(float cx, float cy, float outer, float inner);
  static Path Polygon(std::initializer_list<Vec2> points);
  static Path Polygon(const std::vector<Vec2>& points);
  static Path Star(float cx, float cy, float outer, float inner, int points, float rotation);
  // A closed smooth curve through the points (Catmull-Rom); the workhorse for organic shapes.
  static Path Smooth(const std::vector<Vec2>& points, float tension = 1.0f);
  // An open polyline through the points; only useful for stroking.
  static Path Line(const std::vector<Vec2>& points);
  // An open smooth curve through the points, for strokes.
  static Path SmoothLine(const std::vector<Vec2>& points);
  // A pie wedge / arc band from angle a0 to a1 (radians, clockwise on screen).
  static Path Arc(float cx, float cy, float outer, float inner, float a0, float a1);

  Path Transformed(const Affine& m) const;
  Path Reversed() const;
  const std::vector<Contour>& contours() const { return contours_; }
  bool Empty() const { return contours_.empty(); }
  // Marks the last contour as open (a line, not a shape): strokes do not join its ends.
  bool IsOpen(size_t i) const { return i < open_.size() && open_[i]; }

 private:
  Contour& Current();
  std::vector<Contour> contours_;
  std::vector<bool> open_;
};

// The outline of a path `width` pixels wide with round joins and caps, as a fillable path.
Path StrokePath(const Path& path, float width);
