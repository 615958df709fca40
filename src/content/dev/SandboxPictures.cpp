/*
 * Draws pictures from formulas: one function gives a point's distance from the shape's edge,
 * another its colour, and Paint turns the two into RGBA bytes that become a sprite. Shape does
 * this for a square picture; the airplane and the propeller call Paint themselves, as one is not
 * square and the other joins several paintings into a strip. Coordinates are in pixels, with y
 * growing downwards. Each call paints its pixels anew, so a caller that needs a picture twice
 * should keep the pointer.
 */
#include "content/dev/SandboxPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Mathf.h"
#include "platform/render/Sprites.h"

namespace SandboxPictures {

namespace {

using Distance = std::function<float(float, float)>;
using Colour = std::function<glm::vec3(float, float)>;

// RGBA pixels whose alpha is the coverage of a shape given as a signed distance (negative
// inside, in pixels), so the edges come out smooth.
std::vector<uint8_t> Paint(int width, int height, const Distance& distance, const Colour& colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Sampled at the pixel's centre. Coverage falls from full to none across a band one pixel
      // wide: a distance of -0.5 gives 1, 0 gives 0.5 (alpha 127), and 0.5 or more gives 0.
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float coverage = Mathf::Clamp01(0.5f - distance(px, py));
      glm::vec3 c = colour(px, py);
      uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
      // Colours must lie between 0 and 1, as they are not clamped here. They are not multiplied by
      // the coverage either, so a half-covered edge pixel keeps its full colour and the rim does
      // not darken.
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = static_cast<uint8_t>(coverage * 255.0f);
    }
  }
  return pixels;
}

std::shared_ptr<Sprite> Shape(const char* name, int size, const Distance& distance, const Colour& colour) {
  auto pixels = Paint(size, size, distance, colour);
  return Sprites::FromPixels(name, size, size, pixels.data());
}

Colour White() {
  return [](float, float) { return glm::vec3(1.0f); };
}

float CircleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

Distance RoundedSquareDistance(int size, float radius) {
  float half = static_cast<float>(size) * 0.5f;
  return [=](float x, float y) {
    // Measures to a smaller square, then takes the radius off, which rounds the corners. The 1
    // leaves a pixel of room for the soft edge. For size 48 and radius 12 the inner half is 24 - 1
    // - 12 = 11; at x = 47 on the middle line qx is 23 - 11 = 12, and 12 - 12 = 0 is the edge.
    float qx = std::abs(x - half) - (half - 1.0f - radius);
    float qy = std::abs(y - half) - (half - 1.0f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

// The distance to a segment from a to b, less a half thickness: a stroke with round ends.
float StrokeDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfThickness) {
  glm::vec2 ab = b - a;
  // The nearest point's place along the segment, held to its ends. The points a and b must differ,
  // or this divides by zero.
  float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t)) - halfThickness;
}

}  // namespace

std::shared_ptr<Sprite> Circle(int size) {
  float r = static_cast<float>(size) * 0.5f - 1.0f, c = static_cast<float>(size) * 0.5f;
  return Shape("Circle", size, [=](float x, float y) { return CircleDistance(x, y, c, c, r); }, White());
}

std::shared_ptr<Sprite> RoundedSquare(int size, float radius) {
  return Shape("RoundedSquare", size, RoundedSquareDistance(size, radius), White());
}

std::shared_ptr<Sprite> SlicedPanel(int size, float radius) {
  auto sprite = Shape("SlicedPanel", size, RoundedSquareDistance(size, radius), White());
  // The border has to hold the whole rounded corner, so that only straight edge is stretched.
  // Radius 12 gives 14, which leaves 48 - 28 = 20 pixels to stretch; the radius must stay small
  // enough for the borders not to meet.
  float border = std::ceil(radius) + 2.0f;
  if (sprite) sprite->border = glm::vec4(border);
  return sprite;
}

std::shared_ptr<Sprite> Ring(int size, float thickness) {
  // r runs along the middle of the band, and the absolute distance from it covers both sides. Size
  // 128 with thickness 6 gives r = 60 and a band from 57 to 63.
  float c = static_cast<float>(size) * 0.5f, r = c - 1.0f - thickness * 0.5f;
  return Shape("Ring", size,
               [=](float x, float y) { return std::abs(CircleDistance(x, y, c, c, r)) - thickness * 0.5f; }, White());
}

std::shared_ptr<Sprite> Star(int size) {
  float c = static_cast<float>(size) * 0.5f;
  return Shape("Star", size,
               [=](float x, float y) {
                 // y is flipped so that a point aims upwards. The wave is 1 at the five tips and 0
                 // between them, so for size 160 the outline swings between 75 and 35 pixels from
                 // the centre.
                 float dx = x - c, dy = c - y;
                 float angle = std::atan2(dy, dx);
                 float wave = 0.5f + 0.5f * std::cos(5.0f * (angle - Mathf::kPi * 0.5f));
                 float radius = c * (0.45f + 0.5f * wave) - 1.0f;
                 return std::hypot(dx, dy) - radius;
               },
               White());
}

std::shared_ptr<Sprite> Tick(int size) {
  float s = static_cast<float>(size);
  // Two strokes that meet at b, the low corner; the smaller of their distances joins them, and the
  // round ends close the corner.
  glm::vec2 a(s * 0.2f, s * 0.52f), b(s * 0.42f, s * 0.74f), c(s * 0.8f, s * 0.28f);
  float half = s * 0.08f;
  return Shape("Tick", size,
               [=](float x, float y) {
                 glm::vec2 p(x, y);
                 return std::min(StrokeDistance(p, a, b, half), StrokeDistance(p, b, c, half));
               },
               White());
}

std::shared_ptr<Sprite> Stripes(int size) {
  // A distance of -1 everywhere is full coverage, so the whole square is opaque.
  return Shape("Stripes", size, [](float, float) { return -1.0f; },
               [](float x, float y) {
                 // x + y is constant along a diagonal: sums below 16 are pink, those from 16 to 32
                 // yellow, and so on.
                 bool band = static_cast<int>((x + y) / 16.0f) % 2 == 0;
                 return band ? glm::vec3(0.95f, 0.35f, 0.45f) : glm::vec3(1.0f, 0.92f, 0.55f);
               });
}

std::shared_ptr<Sprite> Airplane(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  auto body = [=](float x, float y) {
    // An ellipse measured in radii, 0 at its edge; multiplying by its half height, h * 0.16,
    // brings it back to roughly pixels, as Paint needs. Wing and tail are plain boxes, and the
    // smallest of the three distances joins them.
    float fuselage = std::hypot((x - w * 0.5f) / (w * 0.45f), (y - h * 0.55f) / (h * 0.16f)) - 1.0f;
    float wing = std::max(std::abs(x - w * 0.47f) - w * 0.08f, std::abs(y - h * 0.6f) - h * 0.32f);
    float tail = std::max(std::abs(x - w * 0.1f) - w * 0.05f, std::abs(y - h * 0.38f) - h * 0.2f);
    return std::min({fuselage * h * 0.16f, wing, tail});
  };
  auto colour = [=](float x, float y) {
    bool window = std::hypot(x - w * 0.74f, y - h * 0.5f) < h * 0.07f;
    return window ? glm::vec3(0.3f, 0.6f, 0.9f) : glm::vec3(0.92f, 0.3f, 0.25f);
  };
  auto pixels = Paint(width, height, body, colour);
  return Sprites::FromPixels("Airplane", width, height, pixels.data());
}

std::vector<std::shared_ptr<Sprite>> PropellerFrames(int size) {
  constexpr int kFrames = 4;
  int width = size * kFrames;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * size * 4), 0);
  for (int f = 0; f < kFrames; ++f) {
    // A blade with two like ends looks the same after half a turn, so frames at 0, 45, 90 and 135
    // degrees loop without a jump.
    float angle = static_cast<float>(f) * Mathf::kPi / kFrames;
    glm::vec2 axis(std::cos(angle), std::sin(angle));
    float c = static_cast<float>(size) * 0.5f;
    auto frame = Paint(size, size,
                       [=](float x, float y) {
                         glm::vec2 d(x - c, y - c);
                         // The dot and cross products with the unit axis give the point's place
                         // along and across the turned blade, which is then a plain box with a
                         // round hub added.
                         float along = std::abs(glm::dot(d, axis)) - c * 0.9f;
                         float across = std::abs(d.x * axis.y - d.y * axis.x) - c * 0.12f;
                         return std::min(std::max(along, across), CircleDistance(x, y, c, c, c * 0.2f));
                       },
                       [](float, float) { return glm::vec3(0.25f, 0.25f, 0.3f); });
    for (int y = 0; y < size; ++y) {
      // Copied row by row, since a row of the strip holds all four frames: at size 96 it is 384
      // pixels wide and frame 2 starts at pixel 192.
      std::copy_n(&frame[static_cast<size_t>(y * size * 4)], size * 4,
                  &pixels[static_cast<size_t>((y * width + f * size) * 4)]);
    }
  }
  auto strip = Sprites::FromPixels("Propeller", width, size, pixels.data());
  return strip ? Sprites::CutStrip(*strip, kFrames) : std::vector<std::shared_ptr<Sprite>>{};
}

}  // namespace SandboxPictures
