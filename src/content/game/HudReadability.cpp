#include "content/game/HudReadability.h"

#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kRim = 2.5f;  // canvas units

// Light labels vanish against white clouds; dark ones already stand out and stay as they are.
bool IsLight(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.55f; }

}  // namespace

void MakeHudReadable(Canvas* hud, Airplane* plane) {
  if (plane->shootTimeSlider) {
    Kit::MakeText("Reload Label", plane->shootTimeSlider->transform(), "AMMO", 24, glm::vec2(1.0f, 0.5f),
                  glm::vec2(130, 0), glm::vec2(120, 30), TextAlign::MiddleLeft);
  }
  for (Text* text : hud->gameObject()->GetComponentsInChildren<Text>(true)) {
    if (IsLight(text->color)) text->outlineWidth = kRim;
  }
}
