/*
 * Builds shapes as lists of flattened polygons, with curves cut into short straight pieces as they
 * are added. The drawing calls append to the last contour, while the static builders return
 * finished shapes that can be combined, transformed or reversed. contours_ and open_ are parallel
 * lists, so code that adds a contour also adds its flag. The direction of the points matters,
 * because a non-zero fill turns opposite directions into holes and equal ones into a union.
 * StrokePath relies on this to turn an outline into fillable pieces.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace {

// Aims for one segment per 3 units of length: 30 gives 10, anything under 15 gives the minimum of
// 4, and 288 or more stays at 96.
int SegmentsFor(float length) { return std::clamp(static_cast<int>(length / 3.0f), 4, 96); }

// Shoelace sum over the edges, with the modulo joining the last point to the first. With y
// pointing down, a positive result means clockwise on screen. An empty contour skips the loop and
// yields 0.
float SignedArea(const Path::Contour& c) {
  float area = 0;
  for (size_t i = 0, n = c.size(); i < n; ++i) {
    const Vec2& p = c[i];
    const Vec2& q = c[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  return area * 0.5f;
}

}  // namespace

// Lets LineTo, QuadTo and CubicTo work without a prior MoveTo by starting a closed contour on
// demand.
Path::Contour& Path::Current() {
  if (contours_.empty()) {
    contours_.emplace_back();
    open_.push_back(false);
  }
  return contours_.back();
}

Path& Path::MoveTo(float x, float y) {
  contours_.push_back({{x, y}});
  open_.push_back(false);
  return *this;
}

Path& Path::LineTo(float x, float y) {
  Current().push_back({x, y});
  return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
  Contour& c = Current();
  // With no previous point, the control point serves as the start of the curve.
  Vec2 p0 = c.empty() ? Vec2{cx, cy} : c.back();
  int n = SegmentsFor(Length(Vec2{cx, cy} - p0) + Length(Vec2{x, y} - Vec2{cx, cy}));
  // Starts at 1 because p0 is already the contour's last point; i == n gives t = 1, which lands on
  // the end point.
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    c.push_back({u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
  }
  return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  Contour& c = Current();
  Vec2 p0 = c.empty() ? Vec2{c1x, c1y} : c.back();
  float len = Length(Vec2{c1x, c1y} - p0) + Length(Vec2{c2x, c2y} - Vec2{c1x, c1y}) +
              Length(Vec2{x, y} - Vec2{c2x, c2y});
  int n = SegmentsFor(len);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    c.push_back({w0 * p0.x + w1 * c1x + w2 * c2x + w3 * x, w0 * p0.y + w1 * c1y + w2 * c2y + w3 * y});
  }
  return *this;
}

// Contours count as closed unless their open_ flag is set, so there is nothing to record. A LineTo
// after this still extends the same contour.
Path& Path::Close() { return *this; }

Path& Path::Add(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  open_.insert(open_.end(), other.open_.begin(), other.open_.end());
  return *this;
}

Path Path::Rect(float x, float y, float w, float h) {
  return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::RoundRect(float x, float y, float w, float h, float r) {
  // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 34 by 5
  // box with r = 4 gets 2.5.
  r = std::min({r, w * 0.5f, h * 0.5f});
  if (r <= 0.01f) return Rect(x, y, w, h);
  Path p;
  Contour c;
  auto corner = [&](float cx, float cy, float a0) {
    int n = std::clamp(static_cast<int>(r), 6, 24);
    for (int i = 0; i <= n; ++i) {
      float a = a0 + (kPi * 0.5f) * i / n;
      c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
  };
  // The corners run top right, bottom right, bottom left, top left. The straight sides come from
  // joining the end of one corner to the start of the next.
  corner(x + w - r, y + r, -kPi * 0.5f);
  corner(x + w - r, y + h - r, 0);
  corner(x + r, y + h - r, kPi * 0.5f);
  corner(x + r, y + r, kPi);
  p.contours_.push_back(std::move(c));
  p.open_.push_back(false);
  return p;
}

Path Path::Ellipse(float cx, float cy, float rx, float ry) {
  Path p;
  int n = std::clamp(static_cast<int>((std::fabs(rx) + std::fabs(ry)) * 0.9f), 12, 160);
  Contour c;
  // Stops before n because the point at a full turn would repeat the first one.
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    c.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  p.contours_.push_back(std::move(c));
  p.open_.push_back(false);
  return p;
}

Path Path::Ring(float cx, float cy, float outer, float inner) {
  Path p = Ellipse(cx, cy, outer, outer);
  // The outer circle winds +1 and the reversed inner one -1, so the middle sums to 0 and stays
  // unfilled.
  p.Add(Ellipse(cx, cy, inner, inner).Reversed());
  return p;
}

Path Path::Polygon(std::initializer_list<Vec2> points) { return Polygon(std::vector<Vec2>(points)); }

Path Path::Polygon(const std::vector<Vec2>& points) {
  Path p;
  p.contours_.push_back(points);
  p.open_.push_back(false);
  return p;
}

Path Path::Star(float cx, float cy, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // Subtracting a quarter turn puts the first outer tip straight up at rotation 0. With 5 points
    // the step is 36 degrees, alternating tip and notch.
    float a = rotation - kPi * 0.5f + kPi * i / points;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return Polygon(pts);
}

Path Path::Smooth(const std::vector<Vec2>& pts, float tension) {
  Path p;
  size_t n = pts.size();
  if (n < 3) return Polygon(pts);
  p.MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    Vec2 c1 = p1 + (p2 - p0) * (tension / 6.0f);
    Vec2 c2 = p2 - (p3 - p1) * (tension / 6.0f);
    p.CubicTo(c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  p.contours_.back().pop_back();  // the last point repeats the first
  return p;
}

Path Path::Line(const std::vector<Vec2>& points) {
  Path p = Polygon(points);
  p.open_.back() = true;
  return p;
}

Path Path::SmoothLine(const std::vector<Vec2>& pts) {
  Path p;
  size_t n = pts.size();
  if (n < 3) return Line(pts);
  p.MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // An open line has no neighbours past its ends, so the end points stand in for them: with n =
    // 3 and i = 1, p3 is pts[2].
    Vec2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, n - 1)];
    Vec2 c1 = p1 + (p2 - p0) * (1.0f / 6.0f);
    Vec2 c2 = p2 - (p3 - p1) * (1.0f / 6.0f);
    p.CubicTo(c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  p.open_.back() = true;
  return p;
}

Path Path::Arc(float cx, float cy, float outer, float inner, float a0, float a1) {
  std::vector<Vec2> pts;
  int n = std::clamp(static_cast<int>(std::fabs(a1 - a0) * outer / 3.0f), 6, 128);
  for (int i = 0; i <= n; ++i) {
    float a = a0 + (a1 - a0) * i / n;
    pts.push_back({cx + std::cos(a) * outer, cy + std::sin(a) * outer});
  }
  if (inner <= 0) {
    pts.push_back({cx, cy});
  } else {
    // Walks the inner edge backwards so the outline returns along the band instead of crossing
    // itself.
    for (int i = n; i >= 0; --i) {
      float a = a0 + (a1 - a0) * i / n;
      pts.push_back({cx + std::cos(a) * inner, cy + std::sin(a) * inner});
    }
  }
  return Polygon(pts);
}

Path Path::Transformed(const Affine& m) const {
  Path p = *this;
  for (Contour& c : p.contours_) {
    for (Vec2& v : c) v = m.Apply(v);
  }
  return p;
}

Path Path::Reversed() const {
  Path p = *this;
  for (Contour& c : p.contours_) std::reverse(c.begin(), c.end());
  return p;
}

Path StrokePath(const Path& path, float width) {
  // Each segment becomes a quad and each vertex a disc, all wound the same way, so the
  // non-zero fill of their sum is their union.
  Path out;
  float r = width * 0.5f;
  // Reverses pieces of negative area. Mixed directions would cancel to 0 where pieces overlap and
  // leave gaps in the stroke.
  auto addOriented = [&](Path piece) {
    if (!piece.contours().empty() && SignedArea(piece.contours()[0]) < 0) piece = piece.Reversed();
    out.Add(piece);
  };
  for (size_t ci = 0; ci < path.contours().size(); ++ci) {
    const Path::Contour& c = path.contours()[ci];
    size_t n = c.size();
    if (n == 0) continue;
    bool open = path.IsOpen(ci);
    // The n == 0 check above keeps n - 1 from wrapping. An open contour of one point has no
    // segments and becomes a single round dot.
    size_t segments = open ? n - 1 : n;
    for (size_t i = 0; i < segments; ++i) {
      Vec2 a = c[i], b = c[(i + 1) % n];
      Vec2 d = b - a;
      float len = Length(d);
      // Skips near-zero segments, whose length would be a divisor below; the discs still cover
      // those points.
      if (len < 1e-4f) continue;
      Vec2 nrm{-d.y / len * r, d.x / len * r};
      addOriented(Path::Polygon({a + nrm, b + nrm, b - nrm, a - nrm}));
    }
    for (size_t i = 0; i < n; ++i) {
      Path disc;
      int k = std::clamp(static_cast<int>(r * 2.0f), 8, 32);
      Path::Contour dc;
      for (int j = 0; j < k; ++j) {
        float ang = 2 * kPi * j / k;
        dc.push_back({c[i].x + std::cos(ang) * r, c[i].y + std::sin(ang) * r});
      }
      addOriented(Path::Polygon(dc));
    }
  }
  return out;
}
