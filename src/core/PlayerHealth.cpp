/*
 * Tints the bar each frame from the slider's value over the airplane's maximum, and holds the
 * slider at zero once the run is over. LooseHealth spawns the damage burst in the colour the fill
 * has at that moment.
 */
#include "core/PlayerHealth.h"

#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

glm::vec4 PlayerHealth::RampColour(float fraction) { return Mathf::Lerp(kEmptyHealth, kFullHealth, fraction); }

void PlayerHealth::Update() {
  bool over = Game::instance && Game::instance->dead;
  if (over) {
    if (playerSlider) playerSlider->SetValue(0.0f);
    return;
  }
  UpdateHealthBar();
}

void PlayerHealth::UpdateHealthBar() {
  // The airplane's maximum is read again on each call, so the ratio follows a change to it; the
  // last known value serves when there is no airplane.
  if (Airplane::instance) maxHealth = Airplane::instance->maxHealth;
  if (!fill || !playerSlider || maxHealth <= 0.0f) return;
  fill->color = Mathf::Lerp(emptyHealth, fullHealth, playerSlider->value() / maxHealth);
}

void PlayerHealth::LooseHealth() {
  if (Game::instance && Game::instance->dead) return;
  if (!healthLoose) return;
  GameObject* burst = Instantiate(healthLoose);
  if (!burst) return;
  if (auto* particles = burst->GetComponent<ParticleSystem>(); particles && fill) {
    particles->startColor = ParticleColor(fill->color);
  }
  Destroy(burst, 1.0f);
  if (sliderParent) burst->transform()->SetParent(sliderParent.get(), false);
  if (auto* rect = burst->GetComponent<RectTransform>()) {
    // Pins the burst to the middle of its parent's right edge, centred on that point.
    rect->anchorMin = rect->anchorMax = glm::vec2(1.0f, 0.5f);
    rect->pivot = glm::vec2(0.5f, 0.5f);
  }
}
