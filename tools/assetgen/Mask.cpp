/*
 * Turns vector outlines into per-pixel coverage, and combines, softens or grows the result.
 * Rasterize shifts a path into the local space of its bounding box, feeds its contours edge by
 * edge to an Accumulator, integrates and copies the cells into a Mask. The cells hold area
 * differences until then, so every edge must go in before Integrate and coverage is read after it.
 * Blurred and Dilated build a new mask; the other operations work in place.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace {

// Signed-area accumulation: each edge adds, to the cells it crosses, the area it sweeps; a
// running sum along each row then gives the exact coverage of every pixel.
class Accumulator {
 public:
  // Two spare columns take the writes at x = w and w + 1 that an edge on the right border makes.
  Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), acc_(static_cast<size_t>(stride_) * h, 0.0f) {}

  void Line(Vec2 p0, Vec2 p1) {
    float fw = static_cast<float>(w_);
    if (p0.x >= 0 && p1.x >= 0 && p0.x <= fw && p1.x <= fw) {
      Piece(p0, p1);
      return;
    }
    // Split at the vertical borders so every piece lies within [0, w]; pieces to the left are
    // pinned to x = 0 (they still cover the whole row to their right), pieces to the right
    // to x = w (they affect nothing inside).
    float xs[2] = {0.0f, static_cast<float>(w_)};
    std::vector<Vec2> pts{p0, p1};
    for (float bx : xs) {
      std::vector<Vec2> next{pts[0]};
      for (size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], b = pts[i];
        // An edge from (-2, 0) to (2, 4) is cut at (0, 2); the clamp below then turns its left
        // half into a vertical piece on x = 0.
        if ((a.x - bx) * (b.x - bx) < 0) {
          float t = (bx - a.x) / (b.x - a.x);
          next.push_back({bx, a.y + (b.y - a.y) * t});
        }
        next.push_back(b);
      }
      pts.swap(next);
    }
    for (size_t i = 1; i < pts.size(); ++i) {
      Vec2 a = pts[i - 1], b = pts[i];
      a.x = std::clamp(a.x, 0.0f, static_cast<float>(w_));
      b.x = std::clamp(b.x, 0.0f, static_cast<float>(w_));
      Piece(a, b);
    }
  }

  float Coverage(int x, int y) const { return acc_[static_cast<size_t>(y) * stride_ + x]; }

  // Replaces the differences by coverage in place, so it may run only once. The absolute value
  // lets a contour wind either way, and the cap holds where contours of the same direction
  // overlap.
  void Integrate() {
    for (int y = 0; y < h_; ++y) {
      float sum = 0;
      float* row = &acc_[static_cast<size_t>(y) * stride_];
      for (int x = 0; x < w_; ++x) {
        sum += row[x];
        row[x] = std::min(1.0f, std::fabs(sum));
      }
    }
  }

 private:
  void Add(int y, int x, float v) {
    if (x < 0) x = 0;
    if (x > w_ + 1) x = w_ + 1;
    acc_[static_cast<size_t>(y) * stride_ + x] += v;
  }

  void Piece(Vec2 p0, Vec2 p1) {
    if (p0.y == p1.y) return;
    // Edges going down add and edges going up subtract, so the running sum returns to zero to the
    // right of a closed shape.
    float dir = 1.0f;
    if (p0.y > p1.y) {
      std::swap(p0, p1);
      dir = -1.0f;
    }
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
      float top = std::max(static_cast<float>(y), p0.y);
      float bottom = std::min(static_cast<float>(y + 1), p1.y);
      float dy = bottom - top;
      if (dy <= 0) continue;
      float xa = p0.x + (top - p0.y) * dxdy;
      float xb = p0.x + (bottom - p0.y) * dxdy;
      float d = dy * dir;
      float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
      float x0f = std::floor(x0);
      int x0i = static_cast<int>(x0f);
      int x1i = static_cast<int>(std::ceil(x1));
      // Within one pixel column: a full-height vertical edge at x = 2.25 puts 0.75 in cell 2 and
      // 0.25 in cell 3, so the running sum reads 0.75, then 1.
      if (x1i <= x0i + 1) {
        float xm = 0.5f * (xa + xb) - x0f;
        Add(y, x0i, d * (1.0f - xm));
        Add(y, x0i + 1, d * xm);
      } else {
        // Across several columns, the end cells get triangle areas and the inner ones the change
        // in area from the column before. An edge from x = 0.5 to 2.5 over one full row gives
        // 0.0625, 0.4375, 0.4375 and 0.0625, which add up to 1.
        float s = 1.0f / (x1 - x0);
        float x0frac = x0 - x0f;
        float a0 = 0.5f * s * (1.0f - x0frac) * (1.0f - x0frac);
        float x1frac = x1 - std::ceil(x1) + 1.0f;
        float am = 0.5f * s * x1frac * x1frac;
        Add(y, x0i, d * a0);
        if (x1i == x0i + 2) {
          Add(y, x0i + 1, d * (1.0f - a0 - am));
        } else {
          float a1 = s * (1.5f - x0frac);
          Add(y, x0i + 1, d * (a1 - a0));
          for (int xi = x0i + 2; xi < x1i - 1; ++xi) Add(y, xi, d * s);
          float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
          Add(y, x1i - 1, d * (1.0f - a2 - am));
        }
        Add(y, x1i, d * am);
      }
    }
  }

  int w_, h_, stride_;
  std::vector<float> acc_;
};

}  // namespace

// Negative sizes become zero, giving an empty mask. The size of a_ comes from w_ and h_, so they
// must stay declared before it.
Mask::Mask(int x0, int y0, int w, int h)
    : x0_(x0), y0_(y0), w_(std::max(0, w)), h_(std::max(0, h)), a_(static_cast<size_t>(w_) * h_, 0.0f) {}

Mask Mask::Rasterize(const Path& path, int cw, int ch) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& c : path.contours()) {
    for (const Vec2& v : c) {
      minX = std::min(minX, v.x);
      minY = std::min(minY, v.y);
      maxX = std::max(maxX, v.x);
      maxY = std::max(maxY, v.y);
    }
  }
  if (minX > maxX) return Mask();
  int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  int x1 = std::min(cw, static_cast<int>(std::ceil(maxX)) + 1);
  int y1 = std::min(ch, static_cast<int>(std::ceil(maxY)) + 1);
  if (x1 <= x0 || y1 <= y0) return Mask();
  int w = x1 - x0, h = y1 - y0;
  Accumulator acc(w, h);
  for (const auto& c : path.contours()) {
    size_t n = c.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      // The modulo joins the last point to the first; without that closing edge the row sums would
      // not return to zero.
      Vec2 a = c[i], b = c[(i + 1) % n];
      acc.Line({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
    }
  }
  acc.Integrate();
  Mask m(x0, y0, w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) m.a_[static_cast<size_t>(y) * w + x] = acc.Coverage(x, y);
  }
  return m;
}

// Pixels outside the other mask read as 0 and are cleared, but the rectangle does not shrink. In
// Subtract the same 0 leaves them unchanged.
void Mask::Intersect(const Mask& other) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) a_[static_cast<size_t>(y) * w_ + x] *= other.At(x + x0_, y + y0_);
  }
}

void Mask::Subtract(const Mask& other) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) a_[static_cast<size_t>(y) * w_ + x] *= 1.0f - other.At(x + x0_, y + y0_);
  }
}

void Mask::Scale(float s) {
  for (float& v : a_) v *= s;
}

// The padding is three times the rounded radius, enough for three passes that each reach br pixels
// further. Radius 4 gives a padding of 12, br = 2, a 5-pixel window and a total reach of 6.
Mask Mask::Blurred(float radius, int cw, int ch) const {
  int r = std::max(1, static_cast<int>(std::lround(radius)));
  int pad = r * 3;
  int nx0 = std::max(0, x0_ - pad), ny0 = std::max(0, y0_ - pad);
  int nx1 = std::min(cw, x0_ + w_ + pad), ny1 = std::min(ch, y0_ + h_ + pad);
  Mask out(nx0, ny0, nx1 - nx0, ny1 - ny0);
  if (out.Empty()) return out;
  for (int y = out.y0_; y < ny1; ++y) {
    for (int x = out.x0_; x < nx1; ++x) out.Ref(x, y) = At(x, y);
  }
  // Three box passes approximate a Gaussian.
  std::vector<float> line;
  int br = std::max(1, r / 2);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < out.h_; ++y) {
      float* row = &out.a_[static_cast<size_t>(y) * out.w_];
      // The sliding window reads a copy because row is overwritten as it moves. Samples beyond the
      // rectangle count as 0 while the divisor stays fixed, so coverage fades towards a border,
      // even one cut by the canvas.
      line.assign(row, row + out.w_);
      float sum = 0;
      int cnt = 2 * br + 1;
      for (int x = -br; x <= br; ++x) sum += (x >= 0 && x < out.w_) ? line[x] : 0;
      for (int x = 0; x < out.w_; ++x) {
        row[x] = sum / cnt;
        int add = x + br + 1, rem = x - br;
        sum += (add < out.w_ ? line[add] : 0) - (rem >= 0 ? line[rem] : 0);
      }
    }
    for (int x = 0; x < out.w_; ++x) {
      line.resize(out.h_);
      for (int y = 0; y < out.h_; ++y) line[y] = out.a_[static_cast<size_t>(y) * out.w_ + x];
      float sum = 0;
      int cnt = 2 * br + 1;
      for (int y = -br; y <= br; ++y) sum += (y >= 0 && y < out.h_) ? line[y] : 0;
      for (int y = 0; y < out.h_; ++y) {
        out.a_[static_cast<size_t>(y) * out.w_ + x] = sum / cnt;
        int add = y + br + 1, rem = y - br;
        sum += (add < out.h_ ? line[add] : 0) - (rem >= 0 ? line[rem] : 0);
      }
    }
  }
  return out;
}

Mask Mask::Dilated(float radius, int cw, int ch) const {
  int r = static_cast<int>(std::ceil(radius)) + 1;
  int nx0 = std::max(0, x0_ - r), ny0 = std::max(0, y0_ - r);
  int nx1 = std::min(cw, x0_ + w_ + r), ny1 = std::min(ch, y0_ + h_ + r);
  Mask out(nx0, ny0, nx1 - nx0, ny1 - ny0);
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // Full weight up to radius - 0.5, then a ramp to 0 one pixel wide. With radius 2, a tap at
      // distance 1 weighs 1 and one at distance 2 weighs 0.5.
      float wgt = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
      if (wgt > 0) taps.push_back({dx, dy, wgt});
    }
  }
  for (int y = ny0; y < ny1; ++y) {
    for (int x = nx0; x < nx1; ++x) {
      float best = 0;
      // The largest weighted tap wins rather than the sum, so nearby pixels do not build up; full
      // coverage cannot be beaten, which ends the search early.
      for (const Tap& t : taps) {
        float v = At(x + t.dx, y + t.dy) * t.weight;
        if (v > best) {
          best = v;
          if (best >= 1.0f) break;
        }
      }
      out.Ref(x, y) = best;
    }
  }
  return out;
}
