#include "content/game/BossContent.h"

#include <fstream>
#include <memory>
#include <vector>

#include "content/data/BossData.h"
#include "content/data/EnemyData.h"
#include "content/kit/Kit.h"
#include "content/kit/OneShot.h"
#include "core/Bullet.h"
#include "enemies/Boss.h"
#include "enemies/BossLaser.h"
#include "enemies/Enemy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "shared/Sound.h"
#include "shared/Tags.h"

namespace {

// Drawing orders: a boss under the ordinary enemies (12), its fire over them.
constexpr int kOrderBoss = 10;
constexpr int kOrderShot = 14;
constexpr int kOrderBeam = 13;
constexpr int kOrderEffect = 30;
constexpr float kBarPixelsPerUnit = 100.0f;
// The beam picture's size in world units (256 × 64 px).
constexpr glm::vec2 kBeamPicture{2.56f, 0.64f};

// What every boss shares, loaded once.
struct BossKit {
  std::shared_ptr<const AnimatorController> animations;
  const Template* flash = nullptr;
  const Template* explosion = nullptr;
  const Template* hitMarker = nullptr;
  const Template* hitEffect = nullptr;
  Sound shootSound, explosionSound, shieldImpact;
  glm::vec2 bar{3.0f, 0.2f};
  std::string recordTo;
};

struct BossLook {
  std::shared_ptr<Sprite> sprite;
  BossData::World world;
  const Template* shot = nullptr;
  const Template* laser = nullptr;
};

// The boss flies as an Enemy does, turned a quarter (its local −y ahead). Its parts are
// placed by their offset and angle on screen, as it holds that turn.
void Place(Transform* t, glm::vec2 onScreen, float angle) {
  t->SetLocalPosition(glm::vec3(-onScreen.y, onScreen.x, 0.0f));
  t->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle + 90.0f));
}

// "Hurt" flashes the hull red; "Shoot" (its own random fire) does nothing to see.
std::shared_ptr<AnimatorController> BossAnimations() {
  auto hurt = std::make_shared<AnimationClip>();
  hurt->name = "Hurt";
  hurt->length = 0.12f;
  hurt->Color("Body", {{0.0f, glm::vec4(1.0f, 0.45f, 0.45f, 1.0f)}, {0.12f, glm::vec4(1.0f)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Hurt").Trigger("Shoot");
  c->State("Idle", nullptr).State("Hurt", hurt);
  c->OnTrigger("", "Hurt", "Hurt").AfterClip("Hurt", "Idle");
  return c;
}

// The flash strip points left as drawn; the boss turns the flash half round, so the strip
// sits on a child turned back.
const Template* RegisterFlash(Engine& engine, const StripData& strip) {
  auto frames = Kit::LoadStrip(strip.path, strip.frames);
  std::shared_ptr<Sprite> first = frames.empty() ? nullptr : frames[0];
  std::shared_ptr<const AnimatorController> controller = OneShot::Controller(frames, strip.fps);
  float scale = strip.scale;
  return engine.RegisterTemplate(Template{"BossMuzzleFlash", [first, controller, scale](GameObject& root) {
    GameObject* o = GameObject::Create("Flash", root.transform());
    o->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
    o->transform()->SetLocalScale(glm::vec3(scale));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = first;
    r->orderInLayer = kOrderEffect;
    o->AddComponent<Animator>()->controller = controller;
  }});
}

const Template* RegisterShot(Engine& engine, const std::string& world, const BossData::Shot& shot,
                             const BossData::World& w, const Sound& shieldImpact) {
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite(shot.sprite);
  return engine.RegisterTemplate(Template{"BossShot" + world, [=](GameObject& root) {
    root.tag = Tags::kEnemyBullet;
    root.transform()->SetLocalScale(glm::vec3(shot.scale));
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = w.shotTint;
    r->orderInLayer = kOrderShot;
    root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* circle = root.AddComponent<CircleCollider2D>();
    circle->radius = shot.radius / shot.scale;
    circle->isTrigger = true;
    auto* b = root.AddComponent<Bullet>();
    b->enemyBullet = true;
    b->damage = w.shotDamage;
    b->shieldImpact = shieldImpact;
  }});
}

// The beam reaches left from the muzzle; its name holds "Laser", so the boss fires it as one.
const Template* RegisterLaser(Engine& engine, const std::string& world, const BossData::Laser& laser,
                              const BossData::World& w, const Sound& shieldImpact) {
  std::shared_ptr<Sprite> sprite = Kit::LoadSprite(laser.sprite);
  return engine.RegisterTemplate(Template{"BossLaser" + world, [=](GameObject& root) {
    root.tag = Tags::kEnemyBullet;
    auto* box = root.AddComponent<BoxCollider2D>();
    // A little narrower than it looks: a graze of the glow does not burn.
    box->size = glm::vec2(laser.length, laser.width * 0.6f);
    box->offset = glm::vec2(-laser.length * 0.5f, 0.0f);
    box->isTrigger = true;
    GameObject* beam = GameObject::Create("Beam", root.transform());
    beam->transform()->SetLocalPosition(glm::vec3(-laser.length * 0.5f, 0.0f, 0.0f));
    glm::vec2 stretch(laser.length / kBeamPicture.x, laser.width / kBeamPicture.y);
    auto* glow = Kit::MakeSprite("Glow", beam->transform(), "", glm::vec3(0.0f), kOrderBeam);
    glow->sprite = sprite;
    glow->color = w.beamColour;
    glow->transform()->SetLocalScale(glm::vec3(stretch, 1.0f));
    auto* core = Kit::MakeSprite("Core", beam->transform(), "", glm::vec3(0.0f), kOrderBeam + 1);
    core->sprite = sprite;
    core->transform()->SetLocalScale(glm::vec3(stretch.x, stretch.y * 0.35f, 1.0f));
    auto* l = root.AddComponent<BossLaser>();
    l->damage = w.laserDamage;
    l->hitInterval = laser.hitInterval;
    l->warmUp = laser.warmUp;
    l->shieldImpact = shieldImpact;
    l->beam = beam->transform();
    l->beamWidth = 1.0f;
  }});
}

Slider* BuildHealthBar(GameObject& root, const BossKit& kit, const BossLook& look, float above) {
  GameObject* bar = GameObject::Create("Health Bar", root.transform());
  Place(bar->transform(), glm::vec2(-look.world.inset, above), 0.0f);
  bar->transform()->SetLocalScale(glm::vec3(1.0f / kBarPixelsPerUnit));
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->drawOrder = kOrderBoss + 1;
  glm::vec2 pixels = kit.bar * kBarPixelsPerUnit;
  bar->AddComponent<RectTransform>()->sizeDelta = pixels;
  return Kit::MakeBar("Bar", bar->transform(), glm::vec2(0.5f), glm::vec2(0.0f), pixels, look.world.barColour);
}

std::vector<BossTick> Ticks(const BossData::World& w, const Template* shot, const Template* laser) {
  std::vector<BossTick> out;
  for (const BossData::Step& s : w.pattern) out.push_back(BossTick{s.t, s.laser ? laser : shot});
  return out;
}

// Writes the whole pattern again after each tick: it is short, and a designer who closes
// the game loses nothing.
void WritePattern(const Boss& boss, const std::string& path) {
  std::vector<BossData::Step> steps;
  for (const BossTick& t : boss.bossTicks) steps.push_back(BossData::Step{t.timet, t.bull == boss.lase});
  std::ofstream out(path, std::ios::trunc);
  out << BossData::WritePattern(steps);
  if (!out) Log::Warning("could not write the boss pattern to " + path);
}

void BuildBoss(GameObject& root, const BossKit& kit, const BossLook& look) {
  const BossData::World& w = look.world;
  glm::vec2 drawn = w.size * w.scale;
  glm::vec2 hull(-w.inset, 0.0f);
  root.tag = Tags::kEnemy;
  // The Enemy first, so that its frame moves come before the Boss's and the Boss has the
  // last word on where it is.
  auto* enemy = root.AddComponent<Enemy>();
  auto* boss = root.AddComponent<Boss>();
  auto* box = root.AddComponent<BoxCollider2D>();
  box->size = glm::vec2(drawn.y, drawn.x) * 0.8f;
  box->offset = glm::vec2(-hull.y, hull.x);
  box->isTrigger = true;

  auto* body = Kit::MakeSprite("Body", root.transform(), "", glm::vec3(0.0f), kOrderBoss, w.scale);
  body->sprite = look.sprite;
  Place(body->transform(), hull, 0.0f);
  glm::vec2 nose = hull + glm::vec2(-drawn.x * 0.45f, -drawn.y * 0.05f);
  GameObject* muzzle = GameObject::Create("ShootPoint", root.transform());
  // The boss fires against its muzzle's right: the right faces back, the shots fly ahead.
  Place(muzzle->transform(), nose, 0.0f);
  GameObject* gun = GameObject::Create("Gun", root.transform());
  // The Enemy fires along its muzzle's right.
  Place(gun->transform(), nose, 180.0f);
  auto* animator = root.AddComponent<Animator>();
  animator->controller = kit.animations;

  enemy->explosionPreset = w.shake;
  enemy->bulletSpeed = w.bulletSpeed;
  enemy->explosionFX = kit.explosion;
  enemy->bullet = look.shot;
  enemy->damagePopup = kit.hitMarker;
  enemy->damageEffect = kit.hitEffect;
  enemy->animator = animator;
  enemy->shootPoint = gun->transform();
  enemy->worth = w.worth;
  enemy->rotation = glm::vec3(0.0f, 0.0f, -90.0f);
  enemy->healthSlider = BuildHealthBar(root, kit, look, drawn.y * 0.5f + 0.3f);
  enemy->enemyShoot = kit.shootSound;
  enemy->shieldImpact = kit.shieldImpact;
  enemy->explosion = kit.explosionSound;
  // Level flight that never homes: its wave gives it no speed, so it only goes where its
  // Boss takes it, and never reaches the left edge.
  enemy->sinIntensity = 0.0f;
  enemy->canChase = false;

  boss->bossTicks = Ticks(w, look.shot, look.laser);
  boss->bul = look.shot;
  boss->lase = look.laser;
  boss->shootPoint = muzzle->transform();
  boss->shootSound = kit.shootSound;
  boss->shootSpeed = w.shootSpeed;
  boss->muzzleFlash = kit.flash;
  boss->holdsWave = true;
  if (!kit.recordTo.empty()) {
    boss->create = true;
    boss->bossTicks.clear();
    boss->recorded = [path = kit.recordTo](const Boss& b) { WritePattern(b, path); };
  }
}

}  // namespace

BossContent BossContent::Register(Engine& engine, const BossData& bosses, const EnemyData& enemies,
                                  const std::string& recordTo) {
  auto kit = std::make_shared<BossKit>();
  kit->animations = BossAnimations();
  kit->flash = RegisterFlash(engine, bosses.muzzleFlash);
  kit->explosion = OneShot::Register(engine, "BossExplosion", bosses.explosion, kOrderEffect);
  // The hit marks every enemy shows, when the enemies are there.
  kit->hitMarker = engine.FindTemplate("EnemyHitMarker");
  kit->hitEffect = engine.FindTemplate("EnemyHitEffect");
  kit->shootSound = Kit::LoadSound(bosses.shootSound);
  kit->explosionSound = Kit::LoadSound(bosses.explosionSound);
  kit->shieldImpact = Kit::LoadSound(enemies.shieldImpact);
  kit->bar = bosses.healthBar;
  kit->recordTo = recordTo;
  std::shared_ptr<const BossKit> shared = kit;

  BossContent out;
  for (const WorldInfo& info : Worlds::kAll) {
    std::string world(info.id);
    size_t i = static_cast<size_t>(info.index);
    BossLook look;
    look.world = bosses.worlds[i];
    look.sprite = Kit::LoadSprite(look.world.sprite);
    look.shot = RegisterShot(engine, world, bosses.shot, look.world, kit->shieldImpact);
    look.laser = RegisterLaser(engine, world, bosses.laser, look.world, kit->shieldImpact);
    out.byWorld[i] = engine.RegisterTemplate(
        Template{"Boss" + world, [shared, look](GameObject& root) { BuildBoss(root, *shared, look); }});
  }
  return out;
}
