/*
 * Assembles an airplane as a tree of game objects: the root holds the hit box, the animator and
 * the crack logic, and a turned child holds the picture, muzzle, smoke and casings. BuildAirplane
 * creates the root and passes it to BuildAirplaneBody, which fills an AirplaneBody record; the
 * visual is built first because the damage effects hang from it. The record's pointers then go
 * into the Airplane component, followed by the effects and tuning that only this airplane gets.
 */
#include "content/game/AirplaneTemplate.h"

#include <memory>

#include "content/data/AirplaneData.h"
#include "content/data/GunData.h"
#include "content/game/GameTemplates.h"
#include "content/kit/Kit.h"
#include "content/kit/OneShot.h"
#include "core/Airplane.h"
#include "core/HealthCracks.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/Tags.h"

namespace {

using Kit::Rgb;

// The airplane's parts are layered around this value: sonic wave 18, smoke and casings 19, picture
// 20, cracks 21, shield 22, heal flash 23.
constexpr int kOrderPlane = 20;

std::shared_ptr<AnimatorController> PlaneAnimations() {
  auto fire = std::make_shared<AnimationClip>();
  fire->name = "Fire";
  fire->length = 0.12f;
  fire->Scale("Visual", {{0.0f, glm::vec3(1.06f, 0.94f, 1.0f)}, {0.12f, glm::vec3(1.0f)}});
  auto nitro = std::make_shared<AnimationClip>();
  nitro->name = "Nitro";
  nitro->length = 0.3f;
  nitro->loop = true;
  // The keys swing two degrees either side of the -90 that BuildVisual gives the child, and the
  // last key equals the first so the loop closes without a jump.
  nitro->Rotation("Visual", {{0.0f, glm::vec3(0, 0, -92)}, {0.15f, glm::vec3(0, 0, -88)}, {0.3f, glm::vec3(0, 0, -92)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Fire").Bool("Nitro");
  c->State("Idle", nullptr).State("Fire", fire).State("Nitro", nitro);
  // Fire is entered from Idle alone, so a shot during nitro leaves the wobble running.
  c->OnTrigger("Idle", "Fire", "Fire").AfterClip("Fire", "Idle");
  // Nitro may cut a Fire clip short, and switching it off leads back to Idle, from where Fire can
  // start again.
  c->OnBool("Idle", "Nitro", "Nitro", true).OnBool("Fire", "Nitro", "Nitro", true).OnBool("Nitro", "Idle", "Nitro", false);
  return c;
}

// The trigger's name also serves as the name of the clip and of its state. The clip jumps to the
// uniform scale `peak` and is back at 1 after 0.2 seconds.
std::shared_ptr<AnimatorController> PulseOnTrigger(const std::string& trigger, const std::string& path, float peak) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = trigger;
  clip->length = 0.2f;
  clip->Scale(path, {{0.0f, glm::vec3(peak)}, {0.2f, glm::vec3(1.0f)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger(trigger).State("Idle", nullptr).State(trigger, clip);
  c->OnTrigger("", trigger, trigger).AfterClip(trigger, "Idle");
  return c;
}

// Sets just the place and the drawing order; the caller fills in the picture, rate and motion.
// With a null parent, as the speed lines use, `local` is a position in the world.
ParticleSystem* MakeParticles(std::string name, Transform* parent, glm::vec3 local, int order) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->transform()->SetLocalPosition(local);
  auto* p = o->AddComponent<ParticleSystem>();
  p->orderInLayer = order;
  return p;
}

// The airplane turns so that its up axis points from the pointer back at it: the nose is
// along its local −y. The picture and the muzzle sit on a child turned to match.
void BuildVisual(AirplaneBody& body, const AirplaneData& data, const std::string& skin) {
  // The clips of PlaneAnimations find this child by the name "Visual", so the two must change
  // together.
  GameObject* visual = GameObject::Create("Visual", body.root->transform());
  visual->transform()->SetLocalEulerAngles(glm::vec3(0, 0, -90));
  // Scaling the child rather than the root carries the muzzle and the effects under it along with
  // the picture, while the hit box keeps the size given in the data. At a scale of 0.5 the
  // muzzle's 1.05 becomes 0.525 units ahead of the centre.
  visual->transform()->SetLocalScale(glm::vec3(data.scale));
  auto* sprite = visual->AddComponent<SpriteRenderer>();
  sprite->sprite = Kit::LoadSprite("PlayerSprites/" + skin);
  if (!sprite->sprite) sprite->sprite = Kit::LoadSprite("PlayerSprites/Airplane");
  sprite->orderInLayer = kOrderPlane;
  GameObject* muzzle = GameObject::Create("FirePoint", visual->transform());
  muzzle->transform()->SetLocalPosition(glm::vec3(1.05f, -0.05f, 0.0f));
  body.visual = visual->transform();
  body.sprite = sprite;
  body.firePoint = muzzle->transform();
}

// Cracks that show as health drops, and three grades of smoke.
void BuildDamage(GameObject* root, Transform* visual) {
  SpriteRenderer* crack = Kit::MakeSprite("Cracks", visual, "Sprites/HealthCrack1", glm::vec3(0), kOrderPlane + 1);
  auto* cracks = root->AddComponent<HealthCracks>();
  cracks->crack = crack;
  // The two tints differ in alpha alone: fullCracks is fully transparent and noCracks nearly
  // opaque.
  cracks->fullCracks = glm::vec4(1, 1, 1, 0);
  cracks->noCracks = glm::vec4(1, 1, 1, 0.95f);
  for (int i = 1; i <= 3; ++i) {
    ParticleSystem* smoke = MakeParticles("Smoke " + std::to_string(i), visual, glm::vec3(-0.6f, 0.1f, 0), kOrderPlane - 1);
    smoke->sprite = Kit::LoadSprite("Sprites/SmokePuff");
    // The rate grows with the square of the grade: 6, 24 and 54 puffs a second.
    smoke->rateOverTime = 6.0f * static_cast<float>(i * i);
    smoke->startLifetime = ParticleRange(0.6f, 1.2f);
    smoke->startSpeed = ParticleRange(0.5f, 1.5f);
    // Sizes range over 0.3 to 0.6 for the first grade, 0.4 to 0.75 for the second and 0.5 to 0.9
    // for the third.
    smoke->startSize = ParticleRange(0.2f + 0.1f * static_cast<float>(i), 0.45f + 0.15f * static_cast<float>(i));
    smoke->startColor = ParticleColor(i == 3 ? Rgb(0x333333, 0.8f) : Rgb(0x888888, 0.6f));
    smoke->emitDirection = glm::vec2(-1.0f, 0.3f);
    smoke->endSizeMultiplier = 2.0f;
    smoke->endAlpha = 0.0f;
    // Each grade starts switched off, so a new airplane trails no smoke; HealthCracks gets the
    // objects themselves to switch.
    smoke->gameObject()->SetActive(false);
    (i == 1 ? cracks->smoke1 : i == 2 ? cracks->smoke2 : cracks->smoke3) = smoke->gameObject();
  }
}

// The shield bubble and the heal flash.
void BuildPickupEffects(AirplaneBody& body) {
  // Both effects hang from the root, not the visual, so they take on neither the picture's scale
  // nor its nitro wobble.
  Transform* root = body.root->transform();
  SpriteRenderer* shield = Kit::MakeSprite("Shield", root, "Sprites/ShieldBubble", glm::vec3(0), kOrderPlane + 2, 0.9f);
  shield->color = glm::vec4(1, 1, 1, 0.8f);
  // Rams meet the bubble before the airplane; it is only there while the shield is on.
  shield->gameObject()->tag = Tags::kShield;
  auto* bubble = shield->gameObject()->AddComponent<CircleCollider2D>();
  bubble->radius = 1.05f;
  bubble->isTrigger = true;
  auto* shieldAnimator = shield->gameObject()->AddComponent<Animator>();
  shieldAnimator->controller = PulseOnTrigger("ShieldHit", "", 1.15f);
  body.shield = shield->gameObject();
  body.shieldAnimator = shieldAnimator;

  auto healFrames = Kit::LoadStrip("Sprites/HealEffect", 8);
  SpriteRenderer* heal = Kit::MakeSprite("Heal", root, "", glm::vec3(0), kOrderPlane + 3);
  // The strip may come back empty, and indexing it then would be undefined, so the picture stays
  // null in that case.
  heal->sprite = healFrames.empty() ? nullptr : healFrames[0];
  // Eight frames at 16 a second make the flash last half a second.
  heal->gameObject()->AddComponent<Animator>()->controller = OneShot::Controller(healFrames, 16.0f);
  body.healEffect = heal->gameObject();
}

// The nitro's sonic wave before the nose.
GameObject* BuildSonicWave(Transform* visual) {
  // As a child of the visual, the wave follows its scale and wobble. Local +x is the nose's
  // direction there, so 0.9 puts it in front.
  SpriteRenderer* sonic = Kit::MakeSprite("SonicWave", visual, "Sprites/ShieldHit", glm::vec3(0.9f, 0, 0), kOrderPlane - 2, 1.2f);
  sonic->color = glm::vec4(0.8f, 0.95f, 1.0f, 0.6f);
  return sonic->gameObject();
}

// The system stays silent by itself: it does not loop, does not play on awake and has a zero rate.
// What it emits comes from the one burst at time zero, so a casing appears when something plays
// it.
void BuildCasings(Airplane* plane, Transform* visual) {
  ParticleSystem* casings = MakeParticles("Casings", visual, glm::vec3(0.1f, 0.2f, 0), kOrderPlane - 1);
  casings->sprite = Kit::LoadSprite("Sprites/BulletCasing");
  casings->looping = false;
  casings->playOnAwake = false;
  casings->rateOverTime = 0.0f;
  casings->bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
  casings->duration = 0.05f;
  casings->startSpeed = ParticleRange(2.0f, 3.5f);
  casings->startLifetime = ParticleRange(0.8f);
  casings->startSize = ParticleRange(0.15f);
  casings->emitDirection = glm::vec2(-0.3f, 1.0f);
  // Casings leave upward and slightly back, and this pull bends their path down again.
  casings->gravityModifier = 1.5f;
  plane->bulletCasing = casings;
}

// Must run before BuildAirplane places the airplane, since the position is worked out from the `x`
// copied here.
void SetFlight(Airplane* plane, const AirplaneData& data) {
  plane->x = data.x;
  plane->defaultMoveSpeed = data.defaultMoveSpeed;
  plane->maxAngleUp = data.maxAngleUp;
  plane->maxAngleDown = data.maxAngleDown;
  plane->maxStreakTimer = data.maxStreakTimer;
  plane->nitroShake = data.nitroShake;
  plane->damageShake = data.damageShake;
  plane->healthGain = Kit::LoadSound(data.healthGain);
  plane->nitroPowerup = Kit::LoadSound(data.nitroPowerup);
  plane->streakElim = Kit::LoadSound(data.streakElim);
  plane->streakStart = Kit::LoadSound(data.streakStart);
  plane->streakEnd = Kit::LoadSound(data.streakEnd);
}

}  // namespace

// The gun keeps the `bullet` pointer rather than a template of its own, so the template has to
// outlive the gun.
Gun MakeGun(const GunData& data, const Template* bullet) {
  Gun g;
  g.name = data.name;
  g.shotEffect = data.shake;
  g.gunShot = Kit::LoadSound(data.shot);
  g.shootRate = data.shootRate;
  g.damage = data.damage;
  g.bullet = bullet;
  g.shootBackForce = data.recoil;
  g.miniGunStyle = data.miniGunStyle;
  g.maxShots = data.maxShots;
  g.reloadMultiplier = data.reloadMultiplier;
  // The wind-up and wind-down sounds are optional in the data; without them the Gun's own defaults
  // stay.
  if (data.windUp) g.windUp = Kit::LoadSound(*data.windUp);
  if (data.windDown) g.windDown = Kit::LoadSound(*data.windDown);
  g.damageInfluence = data.damageInfluence;
  g.reloadInfluence = data.reloadInfluence;
  return g;
}

ParticleSystem* BuildSpeedLines(Transform* parent, glm::vec3 local) {
  ParticleSystem* lines = MakeParticles("SpeedLines", parent, local, 5);
  lines->sprite = Kit::LoadSprite("Sprites/SpeedLine");
  lines->rateOverTime = 40.0f;
  // Half the view's height as radius lets the lines start anywhere from the bottom to the top of
  // the screen.
  lines->shapeRadius = Kit::kViewHalfHeight;
  lines->emitDirection = glm::vec2(-1.0f, 0.0f);
  lines->spreadAngle = 0.0f;
  lines->startSpeed = ParticleRange(25.0f, 35.0f);
  lines->startLifetime = ParticleRange(0.8f);
  lines->startSize = ParticleRange(0.5f, 1.0f);
  lines->startColor = ParticleColor(glm::vec4(1, 1, 1, 0.5f));
  return lines;
}

AirplaneBody BuildAirplaneBody(GameObject* root, Shooter* shooter, const AirplaneData& data,
                               const std::array<GunData, 3>& guns, const std::array<const Template*, 3>& bullets,
                               const std::string& skin) {
  AirplaneBody body;
  body.root = root;
  root->tag = Tags::kPlayer;
  auto* box = root->AddComponent<BoxCollider2D>();
  box->size = data.collider;
  box->isTrigger = true;
  body.collider = box;
  BuildVisual(body, data, skin);
  // Needs `body.visual`, which BuildVisual has just set; in the other order the cracks and smoke
  // would have no parent.
  BuildDamage(root, body.visual);
  BuildPickupEffects(body);
  auto* animator = root->AddComponent<Animator>();
  animator->controller = PlaneAnimations();
  body.animator = animator;

  shooter->firePoint = body.firePoint;
  shooter->defaultBulletSpeed = data.defaultBulletSpeed;
  // The guns are matched by position alone: index 0 is the pistol, 1 the miniGun and 2 the cannon,
  // in both arrays.
  shooter->pistol = MakeGun(guns[0], bullets[0]);
  shooter->miniGun = MakeGun(guns[1], bullets[1]);
  shooter->cannon = MakeGun(guns[2], bullets[2]);
  // The pistol is the starting gun, so this has to follow the line that fills it.
  shooter->configuredGun = shooter->pistol;
  return body;
}

Airplane* BuildAirplane(const AirplaneData& data, const std::array<GunData, 3>& guns, const GameTemplates& templates,
                        const std::string& skin) {
  GameObject* o = GameObject::Create("Airplane");
  auto* plane = o->AddComponent<Airplane>();
  // The same component is passed as the Shooter, so the guns and muzzle set up in there land
  // directly on this Airplane.
  AirplaneBody body = BuildAirplaneBody(o, plane, data, guns, templates.bullets, skin);
  plane->shield = body.shield;
  plane->shieldAnimator = body.shieldAnimator;
  plane->healEffect = body.healEffect;
  plane->playerAnimator = body.animator;
  plane->sonicWave = BuildSonicWave(body.visual);
  // The speed lines stream across the whole screen, not after the airplane.
  plane->speedLines = BuildSpeedLines(nullptr, glm::vec3(Kit::kViewHalfWidth + 1.0f, 0, 0));
  BuildCasings(plane, body.visual);

  SetFlight(plane, data);
  plane->muscleFlash = templates.muzzleFlash;
  // Measured from the left edge of a view centred on zero: an `x` of 2 puts the airplane two units
  // inside it.
  plane->transform()->SetPosition(glm::vec3(-Kit::kViewHalfWidth + plane->x, 0, 0));
  // A quarter turn of +90 degrees about z, with w first. It points the root's local −y, the nose,
  // to the right, and together with the visual's -90 leaves the picture level as drawn.
  plane->transform()->SetRotation(glm::quat(0.7071f, 0, 0, 0.7071f));
  return plane;
}
