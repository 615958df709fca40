#pragma once

#include <cmath>

#include <box2d/b2_math.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's vectors and Box2D's, for the physics sources only.
namespace Box2DMath {

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

// The turn about the z axis of a rotation, in radians, read from where it sends the x
// axis, so that a tilt about x or y does not disturb it.
inline float PlanarAngle(glm::quat q) {
  glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(right.y, right.x);
}

}  // namespace Box2DMath
