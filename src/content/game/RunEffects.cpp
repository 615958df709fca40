#include "content/game/RunEffects.h"

#include <string>

#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "effects/SetParticleSpeed.h"
#include "effects/airplaneTrail.h"
#include "effects/mainCamera.h"
#include "effects/randomColor.h"
#include "effects/sinMove.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr int kOrderTrail = 18;  // under the airplane, over the clouds
constexpr int kOrderWind = 4;

// Wingtip trails. The airplane's up axis points back from its nose, so the trail streams
// along it; each point lags the one before, so the line bends as the airplane climbs.
void BuildTrails(Airplane* plane) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject* o = GameObject::Create(side < 0.0f ? "Trail Left" : "Trail Right", plane->transform());
    o->transform()->SetLocalPosition(glm::vec3(0.55f * side, 0.25f, 0.0f));
    auto* line = o->AddComponent<LineRenderer>();
    line->startWidth = 0.07f;
    line->endWidth = 0.0f;
    line->startColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
    line->endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    line->orderInLayer = kOrderTrail;
    auto* trail = o->AddComponent<airplaneTrail>();
    trail->trailResolution = 12;
    trail->offset = 0.22f;
    trail->lagTime = 0.035f;
    trail->localDirectionToUse = YAxis;
  }
}

// The bubble breathes a little while it is up, so it reads as a field rather than a sticker.
void BuildShieldBob(Airplane* plane) {
  if (!plane->shield) return;
  auto* bob = plane->shield->AddComponent<sinMove>();
  bob->frequencyPos = 2.0f;
  bob->intensityPos = 0.04f;
  bob->frequencyScale = 3.0f;
  bob->intensityScale = 0.05f;
}

// Faint streaks of wind across the sky, tinted from a pale band of colours; their speed
// follows the current wave's enemy speed.
void BuildWind() {
  GameObject* o = GameObject::Create("Wind");
  o->transform()->SetPosition(glm::vec3(Kit::kViewHalfWidth + 1.0f, 0.0f, 0.0f));
  auto* wind = o->AddComponent<ParticleSystem>();
  wind->sprite = Kit::LoadSprite("Sprites/SpeedLine");
  wind->rateOverTime = 5.0f;
  wind->shapeRadius = Kit::kViewHalfHeight;
  wind->emitDirection = glm::vec2(-1.0f, 0.0f);
  wind->spreadAngle = 0.0f;
  wind->startSpeed = ParticleRange(6.0f);
  wind->startLifetime = ParticleRange(5.0f);
  wind->startSize = ParticleRange(0.3f, 0.6f);
  wind->endAlpha = 0.0f;
  wind->orderInLayer = kOrderWind;
  auto* pace = o->AddComponent<SetParticleSpeed>();
  pace->system = wind;
  pace->multiplier = 1.2f;
  auto* tint = o->AddComponent<randomColor>();
  tint->system = wind;
  tint->colorGrad.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f)},
                          {0.5f, glm::vec4(0.85f, 0.95f, 1.0f, 0.3f)},
                          {1.0f, glm::vec4(1.0f, 0.97f, 0.85f, 0.3f)}};
}

}  // namespace

void BuildRunEffects(Camera* camera, Airplane* plane) {
  camera->gameObject()->AddComponent<mainCamera>();
  BuildTrails(plane);
  BuildShieldBob(plane);
  BuildWind();
}
