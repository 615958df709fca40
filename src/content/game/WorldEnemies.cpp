/*
 * Registers the templates that enemies, their bullets, hit marks and explosions are built from.
 * Register loads the shared pictures and sounds into one EnemyKit, then walks the worlds and
 * registers a bullet and the enemy levels for each. An enemy's builder captures the kit and its
 * own EnemyLook, and BuildEnemy assembles the object from those two. The shared effects and the
 * world's bullet must be registered before the enemies, because every look stores pointers to
 * them.
 */
#include "content/game/WorldEnemies.h"

#include <memory>
#include <string>
#include <vector>

#include "content/data/BossData.h"
#include "content/data/EnemyData.h"
#include "content/game/BossContent.h"
#include "content/kit/Kit.h"
#include "content/kit/OneShot.h"
#include "core/Bullet.h"
#include "core/PlayerHealth.h"
#include "effects/HealthBarRamp.h"
#include "enemies/Enemy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "shared/Sound.h"
#include "shared/Tags.h"

namespace {

// Drawing orders: enemies under the player's airplane (20) and its bullets (15).
constexpr int kOrderEnemy = 12;
// One above the flash and the health bar, which use kOrderEnemy + 1 = 13, and still under the
// player's bullets.
constexpr int kOrderEnemyBullet = 14;
// Above the airplane as well, so that it does not cover explosions and hit marks.
constexpr int kOrderEffect = 30;
// World-space widgets are laid out in pixels and scaled down to world units.
constexpr float kBarPixelsPerUnit = 100.0f;

std::string EnemyTemplateName(const std::string& world, int level) { return "Enemy" + world + std::to_string(level); }

// The flash child "Flash" shows the strip on each "Shoot" and is hidden in between.
std::shared_ptr<AnimatorController> MuzzleFlashAnimations(const std::vector<std::shared_ptr<Sprite>>& frames, float fps) {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->length = 0.1f;
  idle->Active("Flash", {{0.0f, false}});
  auto shoot = std::make_shared<AnimationClip>();
  shoot->name = "Shoot";
  // Long enough to show the strip once: 4 frames at 20 fps give 0.2 s. With no frames the clip
  // keeps a short length of its own, so that it still has an end to leave from.
  shoot->length = frames.empty() ? 0.1f : static_cast<float>(frames.size()) / fps;
  shoot->Active("Flash", {{0.0f, true}}).Frames("Flash", frames, fps);
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Shoot").State("Idle", idle).State("Shoot", shoot);
  // The return to Idle is what hides the flash again; without it the child would stay switched on
  // after the strip.
  c->OnTrigger("", "Shoot", "Shoot").AfterClip("Shoot", "Idle");
  return c;
}

// "Hurt" flashes the body red; "Shoot" kicks it back a little.
std::shared_ptr<AnimatorController> EnemyAnimations() {
  auto hurt = std::make_shared<AnimationClip>();
  hurt->name = "Hurt";
  hurt->length = 0.15f;
  // Ends on white, which leaves the picture in its own colours.
  hurt->Color("Body", {{0.0f, glm::vec4(1.0f, 0.35f, 0.35f, 1.0f)}, {0.15f, glm::vec4(1.0f)}});
  auto shoot = std::make_shared<AnimationClip>();
  shoot->name = "Shoot";
  shoot->length = 0.12f;
  // The enemy flies along local −y, so +0.08 on y is a step backwards. The white key resets the
  // tint, so that red left over from Hurt does not last through the shot.
  shoot->Position("Body", {{0.0f, glm::vec3(0.0f, 0.08f, 0.0f)}, {0.12f, glm::vec3(0.0f)}})
      .Color("Body", {{0.0f, glm::vec4(1.0f)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Hurt").Trigger("Shoot");
  // Idle has no clip to restore anything, so the other two end on neutral values: white for Hurt,
  // zero offset for Shoot.
  c->State("Idle", nullptr).State("Hurt", hurt).State("Shoot", shoot);
  c->OnTrigger("", "Hurt", "Hurt").OnTrigger("", "Shoot", "Shoot");
  c->AfterClip("Hurt", "Idle").AfterClip("Shoot", "Idle");
  return c;
}

// What every enemy shares, loaded once.
struct EnemyKit {
  std::shared_ptr<const AnimatorController> animations;
  std::shared_ptr<const AnimatorController> muzzleFlash;
  // First frame of the flash strip, or null if the strip is empty.
  std::shared_ptr<Sprite> muzzleFirst;
  float muzzleScale = 1.0f;
  Sound shot, shieldImpact;
  EnemyData::HealthBar bar;
  float bulletLifetime = 6.0f;
  // Neither this nor hitEffect is owned: both point at templates registered with the engine.
  const Template* hitMarker = nullptr;
  const Template* hitEffect = nullptr;
};

// One enemy level of one world, as the template builds it.
struct EnemyLook {
  std::shared_ptr<Sprite> sprite;
  // A copy of the data's entry, because Register writes a separate shake name into it for each
  // world and level.
  EnemyData::Level level;
  // Small or large according to the level's largeExplosion; the sound follows the same choice.
  const Template* explosion = nullptr;
  Sound explosionSound;
  const Template* bullet = nullptr;
};

// A sprite child from a picture loaded once (the kit's), so that building a copy touches
// no file.
SpriteRenderer* MakeSprite(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, int order, float scale) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  // The scale goes on the sprite's own object, so the parent's colliders and other children are
  // not scaled with it.
  o->transform()->SetLocalScale(glm::vec3(scale));
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->orderInLayer = order;
  return r;
}

// The enemy's health bar: a small world-space canvas on the side that is up while it flies
// straight (its local −x), turned back to read level.
Slider* BuildHealthBar(GameObject& root, const EnemyKit& kit, const EnemyLook& look) {
  GameObject* bar = GameObject::Create("Health Bar", root.transform());
  // The body is turned a quarter, so the picture's height runs along local x. Half of it plus the
  // gap clears the body: height 0.9, scale 1 and gap 0.2 put the bar at −0.65.
  float offset = look.level.size.y * look.level.scale * 0.5f + kit.bar.gap;
  bar->transform()->SetLocalPosition(glm::vec3(-offset, 0.0f, 0.0f));
  // Cancels the −90 degrees that BuildEnemy stores in enemy->rotation; change the two together.
  bar->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
  bar->transform()->SetLocalScale(glm::vec3(1.0f / kBarPixelsPerUnit));
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderEnemy + 1;
  // Multiplied here and divided again by the object's scale: a width of 1.2 units is laid out as
  // 120 pixels and shown 1.2 units wide.
  glm::vec2 pixels(kit.bar.width * kBarPixelsPerUnit, kit.bar.height * kBarPixelsPerUnit);
  bar->AddComponent<RectTransform>()->sizeDelta = pixels;
  Image* fill = nullptr;
  // MakeBar hands the fill image back through its last argument, and the ramp below needs it
  // together with the slider.
  Slider* slider = Kit::MakeBar("Bar", bar->transform(), glm::vec2(0.5f), glm::vec2(0.0f), pixels,
                                PlayerHealth::kFullHealth, &fill);
  auto* ramp = bar->AddComponent<HealthBarRamp>();
  ramp->slider = slider;
  ramp->fill = fill;
  return slider;
}

// Children are made first and wired into Enemy at the end, since it takes pointers to them. The
// kit and the look serve all copies of a template, so they are only read here. A wave's speed,
// health and shoot rate are not set at this point.
void BuildEnemy(GameObject& root, const EnemyKit& kit, const EnemyLook& look) {
  root.tag = Tags::kEnemy;
  auto* enemy = root.AddComponent<Enemy>();
  // The enemy flies nose first along its local −y: the picture (drawn facing left) and the
  // muzzle sit on children turned to match.
  glm::vec2 drawn = look.level.size * look.level.scale;
  auto* box = root.AddComponent<BoxCollider2D>();
  // Width and height are swapped because the picture is turned, and 0.85 keeps the box inside its
  // edges: 1.6 by 0.9 drawn gives a box of 0.765 by 1.36.
  box->size = glm::vec2(drawn.y, drawn.x) * 0.85f;
  box->isTrigger = true;

  SpriteRenderer* body = MakeSprite("Body", root.transform(), look.sprite, kOrderEnemy, look.level.scale);
  // A quarter turn of +90 takes the picture's left, where its nose is, to local −y.
  body->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));

  GameObject* muzzle = GameObject::Create("ShootPoint", root.transform());
  // Half the drawn length ahead of the centre, which is the tip of the nose.
  muzzle->transform()->SetLocalPosition(glm::vec3(0.0f, -drawn.x * 0.5f, 0.0f));
  // Makes the muzzle's +x point forward, so the flash at x = 0.15 lies just in front of the nose.
  muzzle->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
  SpriteRenderer* flash = MakeSprite("Flash", muzzle->transform(), kit.muzzleFirst, kOrderEnemy + 1, kit.muzzleScale);
  flash->transform()->SetLocalPosition(glm::vec3(0.15f, 0.0f, 0.0f));
  flash->gameObject()->SetActive(false);
  // Sits on the muzzle and not on the flash, because its clips switch the "Flash" child off and on
  // by name.
  auto* flashAnimator = muzzle->AddComponent<Animator>();
  flashAnimator->controller = kit.muzzleFlash;

  auto* animator = root.AddComponent<Animator>();
  animator->controller = kit.animations;

  enemy->explosionPreset = look.level.shake;
  enemy->bulletSpeed = look.level.bulletSpeed;
  enemy->muzzleFlash = flashAnimator;
  enemy->explosionFX = look.explosion;
  enemy->bullet = look.bullet;
  enemy->damagePopup = kit.hitMarker;
  enemy->damageEffect = kit.hitEffect;
  enemy->animator = animator;
  enemy->shootPoint = muzzle->transform();
  enemy->worth = look.level.worth;
  // Takes local −y to −x, so the nose points left.
  enemy->rotation = glm::vec3(0.0f, 0.0f, -90.0f);
  enemy->healthSlider = BuildHealthBar(root, kit, look);
  enemy->enemyShoot = kit.shot;
  enemy->shieldImpact = kit.shieldImpact;
  enemy->explosion = look.explosionSound;
  enemy->sinIntensity = look.level.sinIntensity;
  enemy->sinFrequency = look.level.sinFrequency;
  enemy->bulletLifetime = kit.bulletLifetime;
}

const Template* RegisterHitEffect(Engine& engine, const EnemyData::HitEffect& h) {
  return engine.RegisterTemplate(Template{"EnemyHitEffect", [h](GameObject& root) {
    auto* p = root.AddComponent<ParticleSystem>();
    p->looping = false;
    p->duration = 0.05f;
    p->rateOverTime = 0.0f;
    // The rate above is zero, so the sparks come from this burst at time zero alone, and
    // maxParticles must be no smaller than its count.
    p->bursts = {ParticleBurst{0.0f, h.count, 1, 0.01f}};
    p->maxParticles = h.count;
    p->startSpeed = ParticleRange(h.speed.x, h.speed.y);
    p->startLifetime = ParticleRange(h.lifetime.x, h.lifetime.y);
    p->startSize = ParticleRange(h.size.x, h.size.y);
    p->startColor = ParticleColor(h.colour);
    p->spreadAngle = 180.0f;
    p->endAlpha = 0.0f;
    p->simulationSpace = ParticleSpace::World;
    p->orderInLayer = kOrderEffect;
  }});
}

const Template* RegisterEnemyBullet(Engine& engine, const std::string& world, const EnemyData::Bullet& bullet,
                                    const EnemyData::World& worldData, const Sound& shieldImpact) {
  // Loaded once here and captured, so that building a bullet reads no file. The capture by copy
  // also copies the Sound behind the shieldImpact reference.
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite(bullet.sprite);
  float radius = bullet.radius;
  float scale = bullet.scale;
  float damage = worldData.bulletDamage;
  return engine.RegisterTemplate(Template{"EnemyBullet" + world, [=](GameObject& root) {
    root.tag = Tags::kEnemyBullet;
    root.transform()->SetLocalScale(glm::vec3(scale));
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    // Drawn in its own colours in every world, so that it never reads as one of the player's.
    r->orderInLayer = kOrderEnemyBullet;
    auto* body = root.AddComponent<Rigidbody2D>();
    // Without this, gravity would pull the bullet off its line.
    body->SetGravityScale(0.0f);
    auto* circle = root.AddComponent<CircleCollider2D>();
    // The root's scale also acts on the collider, so dividing by it keeps the radius in world
    // units: 0.2 at scale 0.5 is stored as 0.4.
    circle->radius = radius / scale;
    circle->isTrigger = true;
    auto* b = root.AddComponent<Bullet>();
    b->enemyBullet = true;
    b->damage = damage;
    b->shieldImpact = shieldImpact;
  }});
}

std::shared_ptr<EnemyKit> LoadKit(Engine& engine, const EnemyData& data) {
  auto kit = std::make_shared<EnemyKit>();
  kit->animations = EnemyAnimations();
  auto flashFrames = Kit::LoadStrip(data.muzzleFlash.path, data.muzzleFlash.frames);
  kit->muzzleFlash = MuzzleFlashAnimations(flashFrames, data.muzzleFlash.fps);
  kit->muzzleFirst = flashFrames.empty() ? nullptr : flashFrames[0];
  kit->muzzleScale = data.muzzleFlash.scale;
  kit->shot = Kit::LoadSound(data.shot);
  kit->shieldImpact = Kit::LoadSound(data.shieldImpact);
  kit->bar = data.healthBar;
  kit->bulletLifetime = data.bullet.lifetime;
  kit->hitMarker = OneShot::Register(engine, "EnemyHitMarker", data.hitMarker, kOrderEffect);
  kit->hitEffect = RegisterHitEffect(engine, data.hitEffect);
  return kit;
}

}  // namespace

WorldEnemies WorldEnemies::Register(Engine& engine, const EnemyData& data, const BossData& bosses,
                                    const std::string& recordBossTo) {
  // Shared ownership, because the enemy builders capture the kit and need it after this call has
  // returned.
  std::shared_ptr<const EnemyKit> kit = LoadKit(engine, data);
  struct Boom {
    const Template* fx;
    Sound sound;
  };
  // Registered outside the loop, since all worlds share the two explosions under one name each.
  Boom small{OneShot::Register(engine, "EnemyExplosionSmall", data.small.strip, kOrderEffect),
             Kit::LoadSound(data.small.sound)};
  Boom large{OneShot::Register(engine, "EnemyExplosionLarge", data.large.strip, kOrderEffect),
             Kit::LoadSound(data.large.sound)};

  WorldEnemies out;
  for (const WorldInfo& info : Worlds::kAll) {
    std::string world(info.id);
    // Looked up by the world's own index, as the results are, so the order of Worlds::kAll does
    // not matter.
    const EnemyData::World& worldData = data.worlds[static_cast<size_t>(info.index)];
    // One per world because the damage differs; the world's levels share it.
    const Template* bullet = RegisterEnemyBullet(engine, world, data.bullet, worldData, kit->shieldImpact);
    for (size_t i = 0; i < data.levels.size(); ++i) {
      int n = static_cast<int>(i) + 1;
      EnemyLook look;
      look.sprite = Kit::LoadSprite("Sprites/Enemy" + world + std::to_string(n));
      look.level = data.levels[i];
      look.level.shake.name = EnemyTemplateName(world, n) + " explosion";
      const Boom& boom = look.level.largeExplosion ? large : small;
      look.explosion = boom.fx;
      look.explosionSound = boom.sound;
      look.bullet = bullet;
      // The look is local to the loop and is copied into the builder, together with a share in the
      // kit.
      out.byWorld[static_cast<size_t>(info.index)][i] = engine.RegisterTemplate(
          Template{EnemyTemplateName(world, n), [kit, look](GameObject& root) { BuildEnemy(root, *kit, look); }});
    }
  }
  // After the enemies, so that the bosses show the same hit marks.
  out.bosses = BossContent::Register(engine, bosses, data, recordBossTo).byWorld;
  return out;
}
