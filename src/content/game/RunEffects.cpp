#include "content/game/RunEffects.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/kit/AssetCatalog.h"
#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "effects/SetParticleSpeed.h"
#include "effects/Trail.h"
#include "effects/airplaneTrail.h"
#include "effects/mainCamera.h"
#include "effects/randomColor.h"
#include "effects/sinMove.h"
#include "frontend/imageSkin.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kOrderTrail = 18;  // under the airplane, over the clouds
constexpr int kOrderWind = 4;

// Each skin streams its own colour; the plain airplane keeps the faint white of a contrail.
struct TrailLook {
  uint32_t rgb;
  float alpha;
  float width;
  int resolution;  // points: more is a longer trail
};
constexpr std::array<TrailLook, 9> kTrailLooks = {{
    {0xffffff, 0.55f, 0.07f, 12},  // Airplane
    {0xffd23f, 0.6f, 0.07f, 12},   // Hornet
    {0xff7a3d, 0.6f, 0.08f, 12},   // Viking
    {0xb67dff, 0.7f, 0.11f, 18},   // Space
    {0x6fe3ff, 0.6f, 0.08f, 12},   // Feeshcycle
    {0xc8f0a0, 0.55f, 0.07f, 12},  // Lander
    {0x4f9bff, 0.6f, 0.09f, 14},   // Sub
    {0xd8d8d8, 0.5f, 0.06f, 10},   // Roomba
    {0xff4f7a, 0.65f, 0.07f, 16},  // Intercepter
}};

// Wingtip trails. The airplane's up axis points back from its nose, so the trail streams
// along it; each point lags the one before, so the line bends as the airplane climbs.
GameObject* BuildTrailPair(Transform* parent, const std::string& skin, const TrailLook& look) {
  GameObject* pair = GameObject::Create("Trail " + skin, parent);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* o = GameObject::Create(side < 0.0f ? "Trail Left" : "Trail Right", pair->transform());
    o->transform()->SetLocalPosition(glm::vec3(0.55f * side, 0.25f, 0.0f));
    auto* line = o->AddComponent<LineRenderer>();
    line->startWidth = look.width;
    line->endWidth = 0.0f;
    line->startColor = Kit::Rgb(look.rgb, look.alpha);
    line->endColor = Kit::Rgb(look.rgb, 0.0f);
    line->orderInLayer = kOrderTrail;
    auto* trail = o->AddComponent<airplaneTrail>();
    trail->trailResolution = look.resolution;
    trail->offset = 0.22f;
    trail->lagTime = 0.035f;
    trail->localDirectionToUse = YAxis;
  }
  return pair;
}

// One pair per skin, in the hangar's order; the equipped skin's alone shows.
void BuildTrails(Airplane* plane) {
  GameObject* holder = GameObject::Create("Trails", plane->transform());
  auto* chooser = holder->AddComponent<Trail>();
  const std::vector<std::string>& skins = AssetCatalog::Skins();
  for (size_t i = 0; i < skins.size() && i < kTrailLooks.size(); ++i) {
    chooser->trails.push_back(BuildTrailPair(holder->transform(), skins[i], kTrailLooks[i]));
  }
}

// The airplane's picture follows the equipped skin, also when it changes during the run.
void BuildSkin(Airplane* plane) {
  Transform* visual = plane->transform()->Find("Visual");
  auto* body = visual ? visual->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
  if (!body) return;
  auto* skin = visual->gameObject()->AddComponent<imageSkin>();
  skin->spriteRend = body;
  skin->airplane = Kit::LoadSprite("PlayerSprites/Airplane");
  skin->hornet = Kit::LoadSprite("PlayerSprites/Hornet");
  skin->viking = Kit::LoadSprite("PlayerSprites/Viking");
  skin->feeshcycle = Kit::LoadSprite("PlayerSprites/Feeshcycle");
  skin->lander = Kit::LoadSprite("PlayerSprites/Lander");
  skin->sub = Kit::LoadSprite("PlayerSprites/Sub");
  skin->roomba = Kit::LoadSprite("PlayerSprites/Roomba");
  skin->intercepter = Kit::LoadSprite("PlayerSprites/Intercepter");
  skin->endThumbnailTag = "";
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
  BuildSkin(plane);
  BuildTrails(plane);
  BuildShieldBob(plane);
  BuildWind();
}
