/*
 * Registers the templates that a run instantiates, each as a name and a function that fills an
 * empty root object. Sprites for the muzzle flash are loaded once at registration and shared by
 * its copies, while bullets load their picture and sound as they are built. Register ties the set
 * together and must create the hit spark before the bullets, since each bullet's builder captures
 * that pointer. The bullet body is a separate function so that other bullets can share it.
 */
#include "content/game/GameTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/kit/Kit.h"
#include "content/kit/OneShot.h"
#include "core/Bootstrapper.h"
#include "core/Bullet.h"
#include "effects/GunFlashLook.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shared/Tags.h"

namespace {

// Drawing orders: the airplane is drawn at 20.
constexpr int kOrderBullets = 15;
// Flash, spark and explosion lie above the airplane's 20, in that order, while bullets at 15 pass
// beneath it.
constexpr int kOrderFlash = 25;
constexpr int kOrderHit = 30;
constexpr int kOrderDeath = 40;

// The airplane's one muzzle flash, with each gun's strip as a look of its own.
const Template* RegisterMuzzleFlash(Engine& engine, const GameData& data) {
  // Loads the strips up front and captures them by value, so a copy of the flash costs no loading
  // and does not depend on `data` staying alive.
  struct Look {
    std::string gun;
    std::vector<std::shared_ptr<Sprite>> frames;
    float fps;
  };
  std::vector<Look> looks;
  for (const GunData& gun : data.guns) {
    looks.push_back({gun.name, Kit::LoadStrip(gun.flash.path, gun.flash.frames), gun.flash.fps});
  }
  return engine.RegisterTemplate(Template{"MuzzleFlash", [looks](GameObject& root) {
    auto* chooser = root.AddComponent<GunFlashLook>();
    for (const Look& look : looks) {
      GameObject* visual = GameObject::Create(look.gun + " Flash", root.transform());
      auto* r = visual->AddComponent<SpriteRenderer>();
      // A gun with an empty strip still gets its look, with no picture, instead of reading a first
      // frame that is not there.
      r->sprite = look.frames.empty() ? nullptr : look.frames[0];
      r->orderInLayer = kOrderFlash;
      visual->AddComponent<Animator>()->controller = OneShot::Controller(look.frames, look.fps);
      // Each look starts hidden and is listed with its gun's name, so nothing shows until one is
      // switched on.
      visual->SetActive(false);
      chooser->looks.push_back({look.gun, visual});
    }
  }});
}

const Template* RegisterBullet(Engine& engine, const std::string& name, const GunData& gun, const Template* hitEffect) {
  // Copied out so that the [=] closure below holds these two values and not the whole GunData.
  std::string sprite = gun.bulletSprite;
  glm::vec2 size = gun.bulletSize;
  return engine.RegisterTemplate(Template{name, [=](GameObject& root) {
    BuildBulletBody(root, sprite, size);
    auto* bullet = root.AddComponent<Bullet>();
    bullet->hitEffect = hitEffect;
    bullet->hitEffectSFX = Kit::LoadSound({"BoundsHit"}, 0.25f);
  }});
}

// The burst of red bits that leaves the health bar where it drops, on the screen overlay.
const Template* RegisterHealthLoose(Engine& engine) {
  return engine.RegisterTemplate(Template{"HealthLoose", [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = glm::vec2(10.0f);
    auto* p = root.AddComponent<ParticleSystem>();
    p->screenSpace = true;
    p->looping = false;
    p->duration = 0.1f;
    // No steady emission: the single burst is the source of the bits, and as looping is off it is
    // not repeated.
    p->rateOverTime = 0.0f;
    p->bursts = {ParticleBurst{0.0f, 18, 1, 0.01f}};
    p->startSpeed = ParticleRange(200.0f, 500.0f);
    p->startLifetime = ParticleRange(0.4f, 0.8f);
    p->startSize = ParticleRange(10.0f, 22.0f);
    p->spreadAngle = 180.0f;
    p->gravityModifier = -300.0f;
    p->endAlpha = 0.0f;
  }});
}

}  // namespace

const Template* RegisterBootstrapperTemplate(Engine& engine) {
  // The menu and the run both ask for this template, in either order. The first call registers it
  // and later ones get the same pointer back.
  if (const Template* known = engine.FindTemplate(Bootstrapper::kTemplateName)) return known;
  return engine.RegisterTemplate(Template{Bootstrapper::kTemplateName, [](GameObject& root) {
    root.AddComponent<Bootstrapper>();
  }});
}

// Fills the set in dependency order; bullets come last because they need hitEffect. bullets[i]
// belongs to data.guns[i], and the array has room for three, so the data must list at most three
// guns, in the order the header names.
GameTemplates GameTemplates::Register(Engine& engine, const GameData& data) {
  GameTemplates t;
  t.bootstrapper = RegisterBootstrapperTemplate(engine);
  t.hitEffect = OneShot::Register(engine, "HitSpark", data.hitSpark, kOrderHit);
  t.playerDeath = OneShot::Register(engine, "PlayerDeath", data.playerDeath, kOrderDeath);
  t.muzzleFlash = RegisterMuzzleFlash(engine, data);
  t.healthLoose = RegisterHealthLoose(engine);
  for (size_t i = 0; i < data.guns.size(); ++i) {
    t.bullets[i] = RegisterBullet(engine, data.guns[i].name + "Bullet", data.guns[i], t.hitEffect);
  }
  return t;
}

// Puts the shared parts on `root` and returns the body, so that a caller can go on to configure
// its motion. It adds no behaviour: RegisterBullet attaches the Bullet component itself.
Rigidbody2D* BuildBulletBody(GameObject& root, const std::string& sprite, glm::vec2 size) {
  root.tag = Tags::kPlayerBullet;
  auto* r = root.AddComponent<SpriteRenderer>();
  r->sprite = Kit::LoadSprite(sprite);
  r->orderInLayer = kOrderBullets;
  auto* body = root.AddComponent<Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetContinuous(true);
  auto* box = root.AddComponent<BoxCollider2D>();
  box->size = size;
  // As a trigger the box reports what it touches without pushing it, so a hit does not shove the
  // target.
  box->isTrigger = true;
  return body;
}
