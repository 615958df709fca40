/*
 * Builds gradient paints and finds their colour at a point: At reduces the point to a position t
 * from 0 to 1, and Sample blends the two stops around it.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
  Paint p(stops.empty() ? Color{} : stops.front().color);
  p.kind_ = Kind::Linear;
  p.a_ = from;
  p.b_ = to;
  p.stops_ = std::move(stops);
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
  Paint p(stops.empty() ? Color{} : stops.front().color);
  p.kind_ = Kind::Radial;
  p.a_ = centre;
  // Keeps the division in At from meeting a zero radius.
  p.radius_ = std::max(1e-3f, radius);
  p.stops_ = std::move(stops);
  return p;
}

// Stops must be in ascending order of t; two with the same t make a hard edge.
Color Paint::Sample(float t) const {
  if (stops_.empty()) return solid_;
  if (t <= stops_.front().t) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].t) {
      float span = stops_[i].t - stops_[i - 1].t;
      float u = span > 0 ? (t - stops_[i - 1].t) / span : 1.0f;
      // Smoothstep between stops keeps gradients free of visible bands at the stops.
      u = u * u * (3 - 2 * u);
      return Color::Mix(stops_[i - 1].color, stops_[i].color, u);
    }
  }
  return stops_.back().color;
}

Color Paint::At(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return solid_;
    case Kind::Linear: {
      Vec2 d = b_ - a_;
      float len2 = Dot(d, d);
      // Projects p onto the axis: from (0, 0) to (10, 0), the point (5, 7) gives 50 / 100 = 0.5.
      // Coinciding ends give 0.
      float t = len2 > 0 ? Dot(p - a_, d) / len2 : 0;
      return Sample(std::clamp(t, 0.0f, 1.0f));
    }
    case Kind::Radial: {
      // With an aspect of 0.5, a point 5 units below the centre counts as 10 away.
      float dx = p.x - a_.x, dy = (p.y - a_.y) / aspect_;
      return Sample(std::clamp(std::sqrt(dx * dx + dy * dy) / radius_, 0.0f, 1.0f));
    }
  }
  return solid_;
}
