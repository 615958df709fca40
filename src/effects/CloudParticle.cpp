/*
 * Start fixes the direction, base size and screen bounds, Update drifts the cloud until it is past
 * the left edge, and Reset sends it round again from the right.
 */
#include "effects/CloudParticle.h"

#include <cmath>

#include "core/Game.h"
#include "shared/ScreenBounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

void CloudParticle::Start() {
  speed = -speed;
  size = transform()->localScale();
  width = width * std::abs(transform()->localScale().x);
  // A configured speed of 1 has become -1 and ends between -1.1 and -1.5, so clouds drift left at
  // different rates.
  speed -= Random::Range(0.1f, 0.5f);
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
}

void CloudParticle::Update() {
  glm::vec3 p = transform()->position();
  if (Game::instance) {
    p.x += speed * Game::instance->speed * Time::deltaTime();
  } else {
    p.x += speed * Time::deltaTime() / 5.0f;
  }
  transform()->SetPosition(p);
  // With a width of 3 and bounds of 10 this happens below -13, when the right side is off screen
  // too.
  if (p.x + width < -screenBounds.x) Reset();
}

void CloudParticle::LateUpdate() {
  glm::vec3 p = transform()->position();
  transform()->SetPosition(glm::vec3(p.x, p.y, 0.0f));
}

void CloudParticle::Reset() {
  if (!randSprites.empty() && randSprites[0] && rend) {
    rend->sprite = randSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(randSprites.size())))];
  }
  float f = Random::Range(min, max);
  // Scales the size saved in Start, not the current one, so repeated resets do not compound.
  transform()->SetLocalScale(glm::vec3(f * size.x, f * size.y, 1.0f));
  if (randomness) {
    glm::vec3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(glm::vec3(e.x, e.y, static_cast<float>(Random::Range(0, 360))));
  }
  transform()->SetPosition(
      glm::vec3(screenBounds.x + width + startOffset, Random::Range(-screenBounds.y, screenBounds.y), 0.0f));
}
