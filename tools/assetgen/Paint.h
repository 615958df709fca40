#pragma once

#include <vector>

#include "Color.h"
#include "Geometry.h"

// What a filled shape is painted with: one colour, or a linear or radial gradient given in the
// same coordinates as the shape.
class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };
  enum class Blend { Normal, Add, Erase };
  struct Stop {
    float t;
    Color color;
  };

  Paint(Color c) : kind_(Kind::Solid), solid_(c) {}  // NOLINT: a colour is a paint
  static Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
  static Paint Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }
  static Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops);
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
  }
  Paint& WithBlend(Blend b) {
    blend_ = b;
    return *this;
  }
  // Radial gradients may be squashed: the radius along y is scaled by this factor.
  Paint& WithAspect(float yScale) {
    aspect_ = yScale;
    return *this;
  }

  // The colour at a point in shape coordinates.
  Color At(Vec2 p) const;
  Blend blend() const { return blend_; }
  bool IsSolid() const { return kind_ == Kind::Solid; }

 private:
  Color Sample(float t) const;

  Kind kind_;
  Blend blend_ = Blend::Normal;
  Color solid_{};
  Vec2 a_{}, b_{};
  float radius_ = 1;
  float aspect_ = 1;
  std::vector<Stop> stops_;
};
