/*
 * Copies the slider's value and maximum each frame, then derives the crack tint and at most one
 * smoke object from them.
 */
#include "core/HealthCracks.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"

namespace {
void Switch(const Ref<GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void HealthCracks::Update() {
  if (!slider) return;
  health = slider->value();
  maxHealth = slider->maxValue();
  // The ratio is 1 at full health, which selects fullCracks (alpha 0 by default), and 0 at none,
  // which selects noCracks (alpha 0.9).
  if (crack && maxHealth != 0.0f) crack->color = Mathf::Lerp(noCracks, fullCracks, health / maxHealth);
  // By absolute health, not a share of the maximum.
  Switch(smoke1, health > 51.0f && health <= 71.0f);
  Switch(smoke2, health > 41.0f && health <= 51.0f);
  Switch(smoke3, health <= 41.0f);
}
