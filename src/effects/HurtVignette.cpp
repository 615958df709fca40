/*
 * Sets the image's alpha from the airplane's share of health each frame, leaving the other colour
 * channels alone.
 */
#include "effects/HurtVignette.h"

#include <algorithm>

#include "core/Airplane.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/Image.h"

float HurtVignette::AlphaAt(float healthShare) const {
  float span = faintFrom - strongFrom;
  // With the defaults a share of 0.475 gives t = 0.225 / 0.45 = 0.5, so an alpha of 0.375. Equal
  // bounds make a hard step instead of a division by zero.
  float t = span > 0.0f ? (faintFrom - healthShare) / span : (healthShare <= strongFrom ? 1.0f : 0.0f);
  return Mathf::Lerp(faintAlpha, strongAlpha, std::clamp(t, 0.0f, 1.0f));
}

void HurtVignette::Update() {
  const Airplane* plane = Airplane::instance.get();
  if (!image || !plane || plane->maxHealth <= 0.0f) return;
  image->color.a = AlphaAt(plane->health / plane->maxHealth);
}
