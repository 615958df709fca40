/*
 * Turns the pickup data into templates and sets up the two spawners that use them. Registration
 * loads pictures and sounds once and stores a build function per pickup; that function later
 * assembles a body, a trigger collider, the pickup's behaviour and its drift on a fresh root
 * object. The collect effects are registered first, because each pickup keeps a pointer to its
 * effect. The engine holds the templates by name, and those names are what a later run looks up.
 */
#include "content/game/PickupContent.h"

#include <memory>
#include <string>

#include "content/data/PickupData.h"
#include "content/kit/Kit.h"
#include "content/kit/OneShot.h"
#include "core/Move.h"
#include "effects/uiSine.h"
#include "enemies/Parachuter.h"
#include "enemies/ParachuterSpawner.h"
#include "enemies/Powerup.h"
#include "enemies/PowerupSpawner.h"
#include "enemies/PowerupType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "shared/Tags.h"

namespace {

// Drawing orders: pickups under the enemies (12) and the airplane (20).
constexpr int kOrderPickup = 10;
// Above the airplane's 20, so a burst is not hidden behind the airplane that set it off.
constexpr int kOrderEffect = 30;
// World-space widgets are laid out in pixels and scaled down to world units.
constexpr float kBarPixelsPerUnit = 100.0f;

// Indexed by the PowerupType value, so the order must match the enum. Each name serves both as the
// template's name and as the sprite's file name under "Sprites/".
const char* const kPowerupNames[] = {"PowerupHealth", "PowerupShield", "PowerupNitro", "PowerupCoin"};
constexpr const char* kParachuterName = "Parachuter";

// The picture sits on a child, so that the root keeps scale 1 (the rest size the pickup
// eases back to) and a wobble of the root carries the bar with it.
void AddBody(GameObject& root, std::shared_ptr<Sprite> sprite, float scale) {
  // Only this child is scaled. Sizes set on the root, such as collider sizes and the bar's offset,
  // are therefore in world units and have to include the picture's scale themselves.
  GameObject* body = GameObject::Create("Body", root.transform());
  body->transform()->SetLocalScale(glm::vec3(scale));
  auto* r = body->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->orderInLayer = kOrderPickup;
}

// The hold bar: a small world-space canvas just below the picture.
Slider* AddBar(GameObject& root, const PickupData::Bar& bar, float below) {
  GameObject* o = GameObject::Create("Hold Bar", root.transform());
  // Places the bar's centre, hence the half height: with below 0.5, a gap of 0.1 and a height of
  // 0.2 the centre is at -0.7 and the bar's top edge at -0.6.
  o->transform()->SetLocalPosition(glm::vec3(0.0f, -(below + bar.gap + bar.height * 0.5f), 0.0f));
  // Undoes the pixel layout: a bar 1.5 units wide is laid out 150 pixels wide and shrinks back to
  // 1.5 units.
  o->transform()->SetLocalScale(glm::vec3(1.0f / kBarPixelsPerUnit));
  auto* canvas = o->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderPickup + 1;
  glm::vec2 pixels(bar.width * kBarPixelsPerUnit, bar.height * kBarPixelsPerUnit);
  o->AddComponent<RectTransform>()->sizeDelta = pixels;
  return Kit::MakeBar("Bar", o->transform(), glm::vec2(0.5f), glm::vec2(0.0f), pixels, bar.colour);
}

// On the root, so the picture and the hold bar wobble together.
uiSine* AddWobble(GameObject& root, const PickupData::Wobble& w) {
  auto* sine = root.AddComponent<uiSine>();
  sine->rotationItensity = w.rotation;
  sine->rotationFrequency = w.rotationFrequency;
  sine->scaleIntensity = w.scale;
  sine->scaleFrequency = w.scaleFrequency;
  return sine;
}

// The tag passed in decides which edge ends the pickup: powerups pass the far RealBounds edge and
// parachuters the nearer Bounds edges.
Move* AddDrift(GameObject& root, float drift, const char* endsAt) {
  auto* move = root.AddComponent<Move>();
  move->multiplier = drift;
  // Ended by its own edge, never by position.
  move->triggerName = endsAt;
  return move;
}

// Everything the build function needs is captured by value. Although p and kind are references
// here, the capture copies what they refer to, so the template stays valid after the caller's data
// is gone.
const Template* RegisterPowerup(Engine& engine, PowerupType type, const PickupData& data, const Template* effect) {
  const PickupData::Powerups& p = data.powerups;
  const PickupData::Kind& kind = p.kinds[static_cast<size_t>(type)];
  const char* name = kPowerupNames[static_cast<size_t>(type)];
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite(std::string("Sprites/") + name);
  Sound sound = Kit::LoadSound(kind.collectSound);
  PickupData::Bar bar = data.bar;
  PickupData::Wobble wobble = data.wobble;
  return engine.RegisterTemplate(Template{name, [=](GameObject& root) {
    AddBody(root, sprite, p.scale);
    auto* circle = root.AddComponent<CircleCollider2D>();
    // Used as it is, without p.scale, because the collider is on the unscaled root.
    circle->radius = p.radius;
    circle->isTrigger = true;
    auto* powerup = root.AddComponent<Powerup>();
    powerup->type = type;
    powerup->collectEffect = effect;
    powerup->duration = kind.duration;
    powerup->delay = kind.delay;
    powerup->coins = kind.coins;
    powerup->collectSound = sound;
    powerup->move = AddDrift(root, p.drift, Tags::kRealBounds);
    // Must agree with the root's untouched scale of 1 and zero rotation, since this is the rest
    // pose the pickup returns to.
    powerup->startSize = glm::vec3(1.0f);
    powerup->startRot = glm::vec3(0.0f);
    // A pickup taken at the first touch has nothing to fill.
    if (kind.delay != 0.0f) powerup->slid = AddBar(root, bar, p.scale * 0.5f);
    // Taken at the first touch, it is never held and has no wobble to show.
    if (kind.delay != 0.0f) powerup->sin = AddWobble(root, wobble);
  }});
}

const Template* RegisterParachuter(Engine& engine, const PickupData& data, const Template* effect) {
  const PickupData::Parachuters& c = data.parachuter;
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite("Sprites/Parachuter");
  Sound collecting = Kit::LoadSound(c.collectingSound);
  Sound collect = Kit::LoadSound(c.collectSound);
  PickupData::Bar bar = data.bar;
  // Half the scaled collider height, which is the distance from the root to the box's lower edge:
  // a height of 2 at scale 0.5 gives 0.5.
  float below = c.collider.y * c.scale * 0.5f;
  PickupData::Wobble wobble = data.wobble;
  return engine.RegisterTemplate(Template{kParachuterName, [=](GameObject& root) {
    AddBody(root, sprite, c.scale);
    auto* box = root.AddComponent<BoxCollider2D>();
    // Scaled by hand to match the body: a collider of 2 by 3 at scale 0.5 becomes 1 by 1.5.
    box->size = c.collider * c.scale;
    box->isTrigger = true;
    auto* parachuter = root.AddComponent<Parachuter>();
    parachuter->timeToPickup = c.timeToPickup;
    parachuter->explosion = effect;
    parachuter->collectingSound = collecting;
    parachuter->collectSound = collect;
    parachuter->move = AddDrift(root, c.drift, Tags::kBounds);
    parachuter->pickupSlider = AddBar(root, bar, below);
    parachuter->sine = AddWobble(root, wobble);
  }});
}

}  // namespace

PickupTemplates PickupTemplates::Register(Engine& engine, const PickupData& data) {
  PickupTemplates t;
  // The parachuter is registered last, so finding it means the powerups are there too and one
  // lookup can stand for the whole set. Keep it last if pickups are added.
  if (const Template* found = engine.FindTemplate(kParachuterName)) {
    t.parachuter = found;
    for (size_t i = 0; i < t.powerups.size(); ++i) t.powerups[i] = engine.FindTemplate(kPowerupNames[i]);
    return t;
  }
  const Template* collect = OneShot::Register(engine, "CollectBurst", data.powerups.collectEffect, kOrderEffect);
  const Template* rescue = OneShot::Register(engine, "RescueBurst", data.parachuter.explosion, kOrderEffect);
  for (PowerupType type : {PowerupType::Health, PowerupType::Shield, PowerupType::Nitro, PowerupType::Coin}) {
    t.powerups[static_cast<size_t>(type)] = RegisterPowerup(engine, type, data, collect);
  }
  t.parachuter = RegisterParachuter(engine, data, rescue);
  return t;
}

// Safe to call for each new run: the spawner objects are created anew, while the templates come
// from the engine after the first time.
void BuildPickups(const PickupData& data) {
  PickupTemplates templates = PickupTemplates::Register(Engine::Current(), data);
  auto* powerups = GameObject::Create("PowerupSpawner")->AddComponent<PowerupSpawner>();
  powerups->powerups.assign(templates.powerups.begin(), templates.powerups.end());
  powerups->timeBetweenSpawns = data.powerups.timeBetweenSpawns;
  auto* parachuters = GameObject::Create("ParachuterSpawner")->AddComponent<ParachuterSpawner>();
  parachuters->cube = templates.parachuter;
  parachuters->timeBetweenSpawns = data.parachuter.timeBetweenSpawns;
}
