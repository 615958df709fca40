#pragma once

#include <string>

#include <glm/glm.hpp>

// One kind of shake, as content configures it.
struct CameraShakePreset {
  std::string name;
  float magnitude = 1.0f;    // strength before influence: world units, and degrees of rotation
  float roughness = 10.0f;   // how fast the noise moves: low sways, high jitters
  float fadeInTime = 0.1f;   // seconds to full strength
  float fadeOutTime = 0.5f;  // seconds from full strength to rest
  glm::vec3 positionInfluence{0.15f, 0.15f, 0.0f};
  glm::vec3 rotationInfluence{0.0f, 0.0f, 1.0f};  // an orthographic 2D view turns about z only
  // A one-shot fades out by itself once faded in; a held shake runs until its handle is
  // faded out.
  bool oneShot = true;
};
