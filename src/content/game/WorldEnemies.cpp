// The enemies of the four worlds: three per world, their bullets, hit markers, hit sparks
// and explosions. Numbers come from data/enemies.json.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/Sound.h"
#include "content/kit/DataFile.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "content/kit/ShakeData.h"
#include "content/game/WorldContent.h"
#include "core/Bullet.h"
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
#include "platform/shake/CameraShakePreset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {

// Drawing orders: enemies under the player's airplane (20) and its bullets (15).
constexpr int kOrderEnemy = 12;
constexpr int kOrderEnemyBullet = 14;
constexpr int kOrderEffect = 30;
// World-space widgets are laid out in pixels and scaled down to world units.
constexpr float kBarPixelsPerUnit = 100.0f;

glm::vec2 ReadPair(const DataNode& n, const char* what) {
  auto v = n.Floats();
  if (v.size() != 2) n.Fail(std::string("two numbers: ") + what);
  return {v[0], v[1]};
}

struct Strip {
  std::vector<std::shared_ptr<Sprite>> frames;
  float fps = 20.0f;
  float scale = 1.0f;
  float length() const { return frames.empty() ? 0.1f : static_cast<float>(frames.size()) / fps; }
  std::shared_ptr<Sprite> first() const { return frames.empty() ? nullptr : frames[0]; }
};

Strip ReadStrip(const DataNode& n) {
  Strip s;
  s.frames = Kit::LoadStrip(n["strip"].String(), n["frames"].Int());
  s.fps = n["fps"].Float();
  if (s.fps <= 0.0f) n["fps"].Fail("frames per second above 0");
  s.scale = n.Float("scale", 1.0f);
  return s;
}

// Plays the strip once on the object's own sprite, then hides the object.
std::shared_ptr<AnimatorController> OnceThenHide(const Strip& strip) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Play";
  clip->length = strip.length();
  clip->Frames("", strip.frames, strip.fps);
  clip->Active("", {{0.0f, true}, {clip->length, false}});
  auto c = std::make_shared<AnimatorController>();
  c->State("Play", clip);
  return c;
}

// The flash child "Flash" shows the strip on each "Shoot" and is hidden in between.
std::shared_ptr<AnimatorController> MuzzleFlashAnimations(const Strip& strip) {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->length = 0.1f;
  idle->Active("Flash", {{0.0f, false}});
  auto shoot = std::make_shared<AnimationClip>();
  shoot->name = "Shoot";
  shoot->length = strip.length();
  shoot->Active("Flash", {{0.0f, true}}).Frames("Flash", strip.frames, strip.fps);
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Shoot").State("Idle", idle).State("Shoot", shoot);
  c->OnTrigger("", "Shoot", "Shoot").AfterClip("Shoot", "Idle");
  return c;
}

// "Hurt" flashes the body red; "Shoot" kicks it back a little.
std::shared_ptr<AnimatorController> EnemyAnimations() {
  auto hurt = std::make_shared<AnimationClip>();
  hurt->name = "Hurt";
  hurt->length = 0.15f;
  hurt->Color("Body", {{0.0f, glm::vec4(1.0f, 0.35f, 0.35f, 1.0f)}, {0.15f, glm::vec4(1.0f)}});
  auto shoot = std::make_shared<AnimationClip>();
  shoot->name = "Shoot";
  shoot->length = 0.12f;
  shoot->Position("Body", {{0.0f, glm::vec3(0.0f, 0.08f, 0.0f)}, {0.12f, glm::vec3(0.0f)}})
      .Color("Body", {{0.0f, glm::vec4(1.0f)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Hurt").Trigger("Shoot");
  c->State("Idle", nullptr).State("Hurt", hurt).State("Shoot", shoot);
  c->OnTrigger("", "Hurt", "Hurt").OnTrigger("", "Shoot", "Shoot");
  c->AfterClip("Hurt", "Idle").AfterClip("Shoot", "Idle");
  return c;
}

// What every enemy shares, loaded once.
struct EnemyKit {
  std::shared_ptr<const AnimatorController> animations;
  std::shared_ptr<const AnimatorController> muzzleFlash;
  std::shared_ptr<Sprite> muzzleFirst;
  float muzzleScale = 1.0f;
  Sound shot, shieldImpact;
  float barWidth = 1.0f, barHeight = 0.12f, barGap = 0.2f;
  float bulletLifetime = 6.0f;
  const Template* hitMarker = nullptr;
  const Template* hitEffect = nullptr;
};

// One enemy level of one world, as the template builds it.
struct EnemyLook {
  std::shared_ptr<Sprite> sprite;
  glm::vec2 size{1.6f, 0.9f};  // the picture in world units, length by height
  float scale = 1.0f;
  int worth = 5;
  float bulletSpeed = 8.0f;
  float sinIntensity = 0.0f, sinFrequency = 1.0f;
  CameraShakePreset shake;
  const Template* explosion = nullptr;
  Sound explosionSound;
  const Template* bullet = nullptr;
  glm::vec4 barColour{1.0f};
};

// A sprite child from a picture loaded once (the kit's), so that building a copy touches
// no file.
SpriteRenderer* MakeSprite(std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, int order, float scale) {
  GameObject* o = GameObject::Create(std::move(name), parent);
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
  float offset = look.size.y * look.scale * 0.5f + kit.barGap;
  bar->transform()->SetLocalPosition(glm::vec3(-offset, 0.0f, 0.0f));
  bar->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
  bar->transform()->SetLocalScale(glm::vec3(1.0f / kBarPixelsPerUnit));
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderEnemy + 1;
  glm::vec2 pixels(kit.barWidth * kBarPixelsPerUnit, kit.barHeight * kBarPixelsPerUnit);
  bar->AddComponent<RectTransform>()->sizeDelta = pixels;
  return Kit::MakeBar("Bar", bar->transform(), glm::vec2(0.5f), glm::vec2(0.0f), pixels, look.barColour);
}

void BuildEnemy(GameObject& root, const EnemyKit& kit, const EnemyLook& look) {
  root.tag = "Enemy";
  auto* enemy = root.AddComponent<Enemy>();
  // The enemy flies nose first along its local −y: the picture (drawn facing left) and the
  // muzzle sit on children turned to match.
  glm::vec2 drawn = look.size * look.scale;
  auto* box = root.AddComponent<BoxCollider2D>();
  box->size = glm::vec2(drawn.y, drawn.x) * 0.85f;
  box->isTrigger = true;

  SpriteRenderer* body = MakeSprite("Body", root.transform(), look.sprite, kOrderEnemy, look.scale);
  body->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));

  GameObject* muzzle = GameObject::Create("ShootPoint", root.transform());
  muzzle->transform()->SetLocalPosition(glm::vec3(0.0f, -drawn.x * 0.5f, 0.0f));
  muzzle->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
  SpriteRenderer* flash = MakeSprite("Flash", muzzle->transform(), kit.muzzleFirst, kOrderEnemy + 1, kit.muzzleScale);
  flash->transform()->SetLocalPosition(glm::vec3(0.15f, 0.0f, 0.0f));
  flash->gameObject()->SetActive(false);
  auto* flashAnimator = muzzle->AddComponent<Animator>();
  flashAnimator->controller = kit.muzzleFlash;

  auto* animator = root.AddComponent<Animator>();
  animator->controller = kit.animations;

  enemy->explosionPreset = look.shake;
  enemy->bulletSpeed = look.bulletSpeed;
  enemy->muzzleFlash = flashAnimator;
  enemy->explosionFX = look.explosion;
  enemy->bullet = look.bullet;
  enemy->damagePopup = kit.hitMarker;
  enemy->damageEffect = kit.hitEffect;
  enemy->animator = animator;
  enemy->shootPoint = muzzle->transform();
  enemy->worth = look.worth;
  enemy->rotation = glm::vec3(0.0f, 0.0f, -90.0f);
  enemy->healthSlider = BuildHealthBar(root, kit, look);
  enemy->enemyShoot = kit.shot;
  enemy->shieldImpact = kit.shieldImpact;
  enemy->explosion = look.explosionSound;
  enemy->sinIntensity = look.sinIntensity;
  enemy->sinFrequency = look.sinFrequency;
  enemy->bulletLifetime = kit.bulletLifetime;
}

const Template* RegisterOneShot(Engine& engine, std::string name, const Strip& strip, int order) {
  auto controller = OnceThenHide(strip);
  return engine.RegisterTemplate(Template{std::move(name), [strip, controller, order](GameObject& root) {
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = strip.first();
    r->orderInLayer = order;
    root.transform()->SetLocalScale(glm::vec3(strip.scale));
    root.AddComponent<Animator>()->controller = controller;
  }});
}

const Template* RegisterHitEffect(Engine& engine, const DataNode& n) {
  int count = n["count"].Int();
  glm::vec2 speed = ReadPair(n["speed"], "slowest and fastest");
  glm::vec2 lifetime = ReadPair(n["lifetime"], "shortest and longest");
  glm::vec2 size = ReadPair(n["size"], "smallest and largest");
  glm::vec4 colour = Kit::Colour(n["colour"]);
  return engine.RegisterTemplate(Template{"EnemyHitEffect", [=](GameObject& root) {
    auto* p = root.AddComponent<ParticleSystem>();
    p->looping = false;
    p->duration = 0.05f;
    p->rateOverTime = 0.0f;
    p->bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
    p->maxParticles = count;
    p->startSpeed = ParticleRange(speed.x, speed.y);
    p->startLifetime = ParticleRange(lifetime.x, lifetime.y);
    p->startSize = ParticleRange(size.x, size.y);
    p->startColor = ParticleColor(colour);
    p->spreadAngle = 180.0f;
    p->endAlpha = 0.0f;
    p->simulationSpace = ParticleSpace::World;
    p->orderInLayer = kOrderEffect;
  }});
}

const Template* RegisterEnemyBullet(Engine& engine, const std::string& world, const DataNode& bullet,
                                    const DataNode& worldData, const Sound& shieldImpact) {
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite(bullet["sprite"].String());
  float radius = bullet["radius"].Float();
  float scale = bullet.Float("scale", 1.0f);
  float damage = worldData["bulletDamage"].Float();
  glm::vec4 tint = Kit::Colour(worldData["bulletTint"]);
  return engine.RegisterTemplate(Template{EnemyBulletTemplateName(world), [=](GameObject& root) {
    root.tag = "EnemyBullet";
    root.transform()->SetLocalScale(glm::vec3(scale));
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = tint;
    r->orderInLayer = kOrderEnemyBullet;
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    auto* circle = root.AddComponent<CircleCollider2D>();
    circle->radius = radius / scale;
    circle->isTrigger = true;
    auto* b = root.AddComponent<Bullet>();
    b->enemyBullet = true;
    b->damage = damage;
    b->shieldImpact = shieldImpact;
  }});
}

EnemyLook ReadLook(const DataNode& level, const std::string& world, int n) {
  EnemyLook look;
  look.sprite = Kit::LoadSprite("Sprites/Enemy" + world + std::to_string(n));
  look.size = ReadPair(level["size"], "the picture's length and height");
  look.scale = level["scale"].Float();
  look.worth = level["worth"].Int();
  look.bulletSpeed = level["bulletSpeed"].Float();
  look.sinIntensity = level["sinIntensity"].Float();
  look.sinFrequency = level["sinFrequency"].Float();
  look.shake = ReadShakePreset(level["shake"], EnemyTemplateName(world, n) + " explosion");
  return look;
}

}  // namespace

std::string EnemyTemplateName(const std::string& world, int level) { return "Enemy" + world + std::to_string(level); }

std::string EnemyBulletTemplateName(const std::string& world) { return "EnemyBullet" + world; }

std::array<const Template*, 3> WorldEnemyTemplates(const Engine& engine, const std::string& world) {
  std::array<const Template*, 3> out{};
  for (int level = 1; level <= 3; ++level) {
    std::string name = EnemyTemplateName(world, level);
    out[static_cast<size_t>(level - 1)] = engine.FindTemplate(name);
    if (!out[static_cast<size_t>(level - 1)]) throw std::logic_error("the enemy template '" + name + "' is not registered");
  }
  return out;
}

void RegisterWorldTemplates(Engine& engine) {
  DataFile data = DataFile::Load("enemies.json");
  auto kit = std::make_shared<EnemyKit>();
  kit->animations = EnemyAnimations();
  Strip flash = ReadStrip(data["muzzleFlash"]);
  kit->muzzleFlash = MuzzleFlashAnimations(flash);
  kit->muzzleFirst = flash.first();
  kit->muzzleScale = flash.scale;
  kit->shot = Kit::LoadSound(data["shot"]);
  kit->shieldImpact = Kit::LoadSound(data["shieldImpact"]);
  DataNode bar = data["healthBar"];
  kit->barWidth = bar["width"].Float();
  kit->barHeight = bar["height"].Float();
  kit->barGap = bar["gap"].Float();
  kit->bulletLifetime = data["bullet"]["lifetime"].Float();
  kit->hitMarker = RegisterOneShot(engine, "EnemyHitMarker", ReadStrip(data["hitMarker"]), kOrderEffect);
  kit->hitEffect = RegisterHitEffect(engine, data["hitEffect"]);

  DataNode explosions = data["explosions"];
  struct Boom {
    const Template* fx;
    Sound sound;
  };
  Boom small{RegisterOneShot(engine, "EnemyExplosionSmall", ReadStrip(explosions["Small"]), kOrderEffect),
             Kit::LoadSound(explosions["Small"]["sound"])};
  Boom large{RegisterOneShot(engine, "EnemyExplosionLarge", ReadStrip(explosions["Large"]), kOrderEffect),
             Kit::LoadSound(explosions["Large"]["sound"])};

  DataNode levels = data["levels"];
  if (levels.size() != 3) levels.Fail("three enemy levels");
  for (const char* id : kWorldIds) {
    std::string world = id;
    DataNode worldData = data["worlds"][world];
    const Template* bullet = RegisterEnemyBullet(engine, world, data["bullet"], worldData, kit->shieldImpact);
    glm::vec4 barColour = Kit::Colour(worldData["healthBar"]);
    for (int n = 1; n <= 3; ++n) {
      DataNode level = levels[static_cast<size_t>(n - 1)];
      EnemyLook look = ReadLook(level, world, n);
      std::string kind = level["explosion"].String();
      if (kind != "Small" && kind != "Large") level["explosion"].Fail("\"Small\" or \"Large\"");
      const Boom& boom = kind == "Small" ? small : large;
      look.explosion = boom.fx;
      look.explosionSound = boom.sound;
      look.bullet = bullet;
      look.barColour = barColour;
      engine.RegisterTemplate(Template{EnemyTemplateName(world, n), [kit, look](GameObject& root) {
        BuildEnemy(root, *kit, look);
      }});
    }
  }
}
