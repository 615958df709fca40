#include "content/game/GameScene.h"

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "audio/fadeAudio.h"
#include "content/kit/DataFile.h"
#include "content/kit/Kit.h"
#include "content/kit/ShakeData.h"
#include "content/kit/Mixer.h"
#include "core/Airplane.h"
#include "effects/GunFlashLook.h"
#include "core/Bootstrapper.h"
#include "core/Bullet.h"
#include "core/Game.h"
#include "core/HealthCracks.h"
#include "core/PlayerHealth.h"
#include "effects/BackgroundCloud.h"
#include "effects/CloudParticle.h"
#include "frontend/UpgradeButton.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/settings/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using Kit::Rgb;

// The orthographic view: 10.8 units high on the 1920 × 1080 screen.
constexpr float kHalfHeight = 5.4f;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;

// Drawing orders of the world, back to front.
constexpr int kOrderPlane = 20;
constexpr int kOrderBullets = 15;
constexpr int kOrderCrosshair = 100;

struct GameTemplates {
  const Template* bootstrapper = nullptr;
  const Template* pistolBullet = nullptr;
  const Template* minigunBullet = nullptr;
  const Template* cannonBullet = nullptr;
  const Template* muzzleFlash = nullptr;
  const Template* playerDeath = nullptr;
  const Template* hitEffect = nullptr;
  const Template* healthLoose = nullptr;
};

GameTemplates& templates() {
  static GameTemplates t;
  return t;
}

// A strip played once on a sprite, hiding (or destroying) the object at its end.
std::shared_ptr<AnimatorController> OneShotStrip(std::vector<std::shared_ptr<Sprite>> frames, float fps) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Play";
  clip->length = frames.empty() ? 0.1f : static_cast<float>(frames.size()) / fps;
  clip->Frames("", std::move(frames), fps);
  clip->Active("", {{0.0f, true}, {clip->length, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Play", clip);
  return controller;
}

// An effect template: a sprite strip played once where it is made.
const Template* RegisterEffect(Engine& engine, std::string name, std::string strip, int frames, float fps,
                               float scale, int order) {
  return engine.RegisterTemplate(Template{std::move(name), [=](GameObject& root) {
    auto sprites = Kit::LoadStrip(strip, frames);
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = sprites.empty() ? nullptr : sprites[0];
    r->orderInLayer = order;
    root.transform()->SetLocalScale(glm::vec3(scale));
    root.AddComponent<Animator>()->controller = OneShotStrip(sprites, fps);
  }});
}

// The airplane's one muzzle flash, with each gun's strip from the gun data as a look of its own.
const Template* RegisterMuzzleFlash(Engine& engine) {
  struct Look {
    std::string gun;
    std::vector<std::shared_ptr<Sprite>> frames;
    float fps;
  };
  std::vector<Look> looks;
  DataFile guns = DataFile::Load("guns.json");
  for (const char* key : {"pistol", "minigun", "cannon"}) {
    DataNode g = guns[key];
    looks.push_back({g["name"].String(), Kit::LoadStrip(g["flash"].String(), g["flashFrames"].Int()), g["flashFps"].Float()});
  }
  return engine.RegisterTemplate(Template{"MuzzleFlash", [looks](GameObject& root) {
    auto* chooser = root.AddComponent<GunFlashLook>();
    for (const Look& look : looks) {
      GameObject* visual = GameObject::Create(look.gun + " Flash", root.transform());
      auto* r = visual->AddComponent<SpriteRenderer>();
      r->sprite = look.frames.empty() ? nullptr : look.frames[0];
      r->orderInLayer = 25;
      visual->AddComponent<Animator>()->controller = OneShotStrip(look.frames, look.fps);
      visual->SetActive(false);
      chooser->looks.push_back({look.gun, visual});
    }
  }});
}

const Template* RegisterBullet(Engine& engine, const std::string& name, const DataNode& gun) {
  std::string sprite = gun["bulletSprite"].String();
  auto size = gun["bulletSize"].Floats();
  if (size.size() != 2) gun["bulletSize"].Fail("two numbers: width and height");
  return engine.RegisterTemplate(Template{name, [=](GameObject& root) {
    root.tag = "PlayerBullet";
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = Kit::LoadSprite(sprite);
    r->orderInLayer = kOrderBullets;
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetContinuous(true);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->size = glm::vec2(size[0], size[1]);
    box->isTrigger = true;
    auto* bullet = root.AddComponent<Bullet>();
    bullet->hitEffect = templates().hitEffect;
    bullet->hitEffectSFX = Kit::LoadSound({"BoundsHit"}, 0.25f);
  }});
}

Gun ReadGun(const DataNode& n, const Template* bullet) {
  Gun g;
  g.name = n["name"].String();
  g.shotEffect = ReadShakePreset(n["shake"], g.name + " shot");
  g.gunShot = Kit::LoadSound(n["shot"]);
  g.shootRate = n["shootRate"].Float();
  g.damage = n["damage"].Float();
  g.bullet = bullet;
  g.shootBackForce = n["recoil"].Float();
  g.miniGunStyle = n["miniGunStyle"].Bool();
  g.maxShots = n.Float("maxShots", 30.0f);
  g.reloadMultiplier = n.Float("reloadMultiplier", 0.0f);
  if (n.Has("windUp")) g.windUp = Kit::LoadSound(n["windUp"]);
  if (n.Has("windDown")) g.windDown = Kit::LoadSound(n["windDown"]);
  g.damageInfluence = n["damageInfluence"].Float();
  g.reloadInfluence = n["reloadInfluence"].Float();
  return g;
}

// ---- the world ---------------------------------------------------------------------------

Camera* BuildCamera() {
  GameObject* o = GameObject::Create("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = kHalfHeight;
  cam->backgroundColor = Rgb(0x7ec8f0);
  o->AddComponent<CameraShaker>();
  o->AddComponent<AudioListener>();
  return cam;
}

// Edges just outside the screen that end bullets (and, later, parachuters).
void BuildBounds() {
  GameObject* root = GameObject::Create("Bounds");
  struct Edge { const char* name; glm::vec2 center, size; };
  const float m = 1.5f;
  for (Edge e : {Edge{"Right", {kHalfWidth + m, 0}, {1, 2 * kHalfHeight + 4 * m}},
                 Edge{"Left", {-kHalfWidth - m - 2.0f, 0}, {1, 2 * kHalfHeight + 4 * m}},
                 Edge{"Top", {0, kHalfHeight + m}, {2 * kHalfWidth + 4 * m, 1}},
                 Edge{"Bottom", {0, -kHalfHeight - m}, {2 * kHalfWidth + 4 * m, 1}}}) {
    GameObject* o = GameObject::Create(std::string("Bounds ") + e.name, root->transform());
    o->tag = "Bounds";
    o->transform()->SetPosition(glm::vec3(e.center, 0.0f));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = e.size;
    box->isTrigger = true;
  }
}

// Each world's sky with two endless layers and drifting clouds; only the chosen world's
// stays active (the world enabler switches them when the world changes).
void BuildScenery(Transform* parent, Game* game, const DataNode& scenery, const std::string& chosen) {
  for (const char* world : {"Overworld", "Atlantis", "Overearth", "Russia"}) {
    GameObject* root = GameObject::Create(std::string("Scenery ") + world, parent);
    Kit::MakeSprite("Sky", root->transform(), std::string("Sprites/Background") + world + "Sky", glm::vec3(0), -100);
    DataNode layers = scenery["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
      std::string part = layers[i]["part"].String();
      for (int tile = 0; tile < 2; ++tile) {
        SpriteRenderer* r = Kit::MakeSprite(part + " " + std::to_string(tile), root->transform(),
                                            std::string("Sprites/Background") + world + part,
                                            glm::vec3(tile * 2.0f * kHalfWidth, 0.0f, 0.0f), layers[i]["order"].Int());
        auto* scroll = r->gameObject()->AddComponent<BackgroundCloud>();
        scroll->speed = layers[i]["speed"].Float();
        scroll->game = game;
        scroll->resetX = tile * 2.0f * kHalfWidth - 2.0f * kHalfWidth;
      }
    }
    DataNode clouds = scenery["clouds"];
    std::vector<std::shared_ptr<Sprite>> cloudSprites;
    for (int i = 1; i <= 3; ++i) cloudSprites.push_back(Kit::LoadSprite(std::string("Sprites/Cloud") + world + std::to_string(i)));
    for (int i = 0; i < clouds["count"].Int(); ++i) {
      SpriteRenderer* r = Kit::MakeSprite("Cloud", root->transform(), "", glm::vec3(0), clouds["order"].Int());
      r->sprite = cloudSprites[static_cast<size_t>(i) % cloudSprites.size()];
      r->color = glm::vec4(1, 1, 1, 0.9f);
      float x = -kHalfWidth + (2.0f * kHalfWidth + 3.0f) * static_cast<float>(i) / static_cast<float>(clouds["count"].Int());
      r->transform()->SetLocalPosition(glm::vec3(x, Random::Range(-kHalfHeight, kHalfHeight), 0.0f));
      auto* cloud = r->gameObject()->AddComponent<CloudParticle>();
      cloud->speed = clouds["speed"].Float();
      cloud->width = clouds["width"].Float();
      cloud->min = clouds["min"].Float();
      cloud->max = clouds["max"].Float();
      cloud->randSprites = cloudSprites;
      cloud->rend = r;
      cloud->randomness = false;
    }
    root->SetActive(chosen == world);
  }
}

std::shared_ptr<AnimatorController> PlaneAnimations() {
  auto fire = std::make_shared<AnimationClip>();
  fire->name = "Fire";
  fire->length = 0.12f;
  fire->Scale("Visual", {{0.0f, glm::vec3(1.06f, 0.94f, 1.0f)}, {0.12f, glm::vec3(1.0f)}});
  auto nitro = std::make_shared<AnimationClip>();
  nitro->name = "Nitro";
  nitro->length = 0.3f;
  nitro->loop = true;
  nitro->Rotation("Visual", {{0.0f, glm::vec3(0, 0, -92)}, {0.15f, glm::vec3(0, 0, -88)}, {0.3f, glm::vec3(0, 0, -92)}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Fire").Bool("Nitro");
  c->State("Idle", nullptr).State("Fire", fire).State("Nitro", nitro);
  c->OnTrigger("Idle", "Fire", "Fire").AfterClip("Fire", "Idle");
  c->OnBool("Idle", "Nitro", "Nitro", true).OnBool("Fire", "Nitro", "Nitro", true).OnBool("Nitro", "Idle", "Nitro", false);
  return c;
}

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

ParticleSystem* MakeParticles(std::string name, Transform* parent, glm::vec3 local, int order) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->transform()->SetLocalPosition(local);
  auto* p = o->AddComponent<ParticleSystem>();
  p->orderInLayer = order;
  return p;
}

Airplane* BuildAirplane(const DataNode& data, Game* game) {
  DataNode a = data["airplane"];
  GameObject* o = GameObject::Create("Airplane");
  o->tag = "Player";
  auto* plane = o->AddComponent<Airplane>();
  auto* box = o->AddComponent<BoxCollider2D>();
  auto size = a["collider"].Floats();
  box->size = glm::vec2(size.at(0), size.at(1));
  box->isTrigger = true;

  // The airplane turns so that its up axis points from the pointer back at it: the nose is
  // along its local −y. The picture and the muzzle sit on a child turned to match.
  GameObject* visual = GameObject::Create("Visual", o->transform());
  visual->transform()->SetLocalEulerAngles(glm::vec3(0, 0, -90));
  visual->transform()->SetLocalScale(glm::vec3(a["scale"].Float()));
  auto* body = visual->AddComponent<SpriteRenderer>();
  body->sprite = Kit::LoadSprite("PlayerSprites/" + Settings::GetString("Skin", "Airplane"));
  if (!body->sprite) body->sprite = Kit::LoadSprite("PlayerSprites/Airplane");
  body->orderInLayer = kOrderPlane;
  GameObject* muzzle = GameObject::Create("FirePoint", visual->transform());
  muzzle->transform()->SetLocalPosition(glm::vec3(1.05f, -0.05f, 0.0f));
  plane->firePoint = muzzle->transform();

  SpriteRenderer* crack = Kit::MakeSprite("Cracks", visual->transform(), "Sprites/HealthCrack1", glm::vec3(0), kOrderPlane + 1);
  auto* cracks = o->AddComponent<HealthCracks>();
  cracks->crack = crack;
  cracks->fullCracks = glm::vec4(1, 1, 1, 0);
  cracks->noCracks = glm::vec4(1, 1, 1, 0.95f);
  for (int i = 1; i <= 3; ++i) {
    ParticleSystem* smoke = MakeParticles("Smoke " + std::to_string(i), visual->transform(), glm::vec3(-0.6f, 0.1f, 0), kOrderPlane - 1);
    smoke->sprite = Kit::LoadSprite("Sprites/SmokePuff");
    smoke->rateOverTime = 6.0f * static_cast<float>(i * i);
    smoke->startLifetime = ParticleRange(0.6f, 1.2f);
    smoke->startSpeed = ParticleRange(0.5f, 1.5f);
    smoke->startSize = ParticleRange(0.2f + 0.1f * static_cast<float>(i), 0.45f + 0.15f * static_cast<float>(i));
    smoke->startColor = ParticleColor(i == 3 ? Rgb(0x333333, 0.8f) : Rgb(0x888888, 0.6f));
    smoke->emitDirection = glm::vec2(-1.0f, 0.3f);
    smoke->endSizeMultiplier = 2.0f;
    smoke->endAlpha = 0.0f;
    smoke->gameObject()->SetActive(false);
    (i == 1 ? cracks->smoke1 : i == 2 ? cracks->smoke2 : cracks->smoke3) = smoke->gameObject();
  }

  SpriteRenderer* shield = Kit::MakeSprite("Shield", o->transform(), "Sprites/ShieldBubble", glm::vec3(0), kOrderPlane + 2, 0.9f);
  shield->color = glm::vec4(1, 1, 1, 0.8f);
  plane->shield = shield->gameObject();
  // Rams meet the bubble before the airplane; it is only there while the shield is on.
  shield->gameObject()->tag = "Shield";
  auto* bubble = shield->gameObject()->AddComponent<CircleCollider2D>();
  bubble->radius = 1.05f;
  bubble->isTrigger = true;
  auto* shieldAnimator = shield->gameObject()->AddComponent<Animator>();
  shieldAnimator->controller = PulseOnTrigger("ShieldHit", "", 1.15f);
  plane->shieldAnimator = shieldAnimator;

  auto healFrames = Kit::LoadStrip("Sprites/HealEffect", 8);
  SpriteRenderer* heal = Kit::MakeSprite("Heal", o->transform(), "", glm::vec3(0), kOrderPlane + 3);
  heal->sprite = healFrames.empty() ? nullptr : healFrames[0];
  heal->gameObject()->AddComponent<Animator>()->controller = OneShotStrip(healFrames, 16.0f);
  plane->healEffect = heal->gameObject();

  SpriteRenderer* sonic = Kit::MakeSprite("SonicWave", visual->transform(), "Sprites/ShieldHit", glm::vec3(0.9f, 0, 0), kOrderPlane - 2, 1.2f);
  sonic->color = glm::vec4(0.8f, 0.95f, 1.0f, 0.6f);
  plane->sonicWave = sonic->gameObject();

  ParticleSystem* lines = MakeParticles("SpeedLines", nullptr, glm::vec3(kHalfWidth + 1.0f, 0, 0), 5);
  lines->sprite = Kit::LoadSprite("Sprites/SpeedLine");
  lines->rateOverTime = 40.0f;
  lines->shapeRadius = kHalfHeight;
  lines->emitDirection = glm::vec2(-1.0f, 0.0f);
  lines->spreadAngle = 0.0f;
  lines->startSpeed = ParticleRange(25.0f, 35.0f);
  lines->startLifetime = ParticleRange(0.8f);
  lines->startSize = ParticleRange(0.5f, 1.0f);
  lines->startColor = ParticleColor(glm::vec4(1, 1, 1, 0.5f));
  plane->speedLines = lines;

  ParticleSystem* casings = MakeParticles("Casings", visual->transform(), glm::vec3(0.1f, 0.2f, 0), kOrderPlane - 1);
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
  casings->gravityModifier = 1.5f;
  plane->bulletCasing = casings;

  auto* animator = o->AddComponent<Animator>();
  animator->controller = PlaneAnimations();
  plane->playerAnimator = animator;

  plane->x = a["x"].Float();
  plane->defaultMoveSpeed = a["defaultMoveSpeed"].Float();
  plane->defaultBulletSpeed = a["defaultBulletSpeed"].Float();
  plane->maxAngleUp = a["maxAngleUp"].Float();
  plane->maxAngleDown = a["maxAngleDown"].Float();
  plane->maxStreakTimer = a["maxStreakTimer"].Float();
  plane->nitroShake = ReadShakePreset(a["nitroShake"], "nitro");
  plane->damageShake = ReadShakePreset(a["damageShake"], "damage");
  plane->healthGain = Kit::LoadSound(a["healthGain"]);
  plane->nitroPowerup = Kit::LoadSound(a["nitroPowerup"]);
  plane->streakElim = Kit::LoadSound(a["streakElim"]);
  plane->streakStart = Kit::LoadSound(a["streakStart"]);
  plane->streakEnd = Kit::LoadSound(a["streakEnd"]);

  DataFile guns = DataFile::Load("guns.json");
  plane->pistol = ReadGun(guns["pistol"], templates().pistolBullet);
  plane->miniGun = ReadGun(guns["minigun"], templates().minigunBullet);
  plane->cannon = ReadGun(guns["cannon"], templates().cannonBullet);
  plane->configuredGun = plane->pistol;
  plane->muscleFlash = templates().muzzleFlash;
  plane->transform()->SetPosition(glm::vec3(-kHalfWidth + plane->x, 0, 0));
  plane->transform()->SetRotation(glm::quat(0.7071f, 0, 0, 0.7071f));
  game->player = plane->transform();
  return plane;
}

void BuildAudio(Game* game, const DataNode& data) {
  GameObject* managerObject = GameObject::Create("AudioManager");
  auto* manager = managerObject->AddComponent<AudioManager>();
  manager->tempSound.AudioMixer = Mixer::SFX();
  int pool = data["audio"]["poolSize"].Int();
  for (int i = 0; i < pool; ++i) {
    // Each player's object starts active so that its return routine can always start.
    GameObject* home = GameObject::Create("Player Home " + std::to_string(i), managerObject->transform());
    GameObject* o = GameObject::Create("SoundPlayer " + std::to_string(i), home->transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* player = o->AddComponent<SoundPlayer>();
    player->sound = source;
    player->parent = home->transform();
    manager->list.push_back(player);
  }

  GameObject* music = GameObject::Create("Music");
  auto* source = music->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->outputAudioMixerGroup = Mixer::Music();
  auto* fader = music->AddComponent<fadeAudio>();
  fader->source = source;
  fader->startFade = false;
  game->songSource = source;
  game->gameMusic = fader;
  DataNode themes = data["themes"];
  game->overWorldTheme = Kit::LoadMusic(themes["Overworld"]["music"].String(), themes["Overworld"]["volume"].Float());
  game->atlantisTheme = Kit::LoadMusic(themes["Atlantis"]["music"].String(), themes["Atlantis"]["volume"].Float());
  game->overEarthTheme = Kit::LoadMusic(themes["Overearth"]["music"].String(), themes["Overearth"]["volume"].Float());
  game->russiaTheme = Kit::LoadMusic(themes["Russia"]["music"].String(), themes["Russia"]["volume"].Float());
}

// ---- the screen --------------------------------------------------------------------------

const glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kCentre{0.5f, 0.5f};

void BuildStreakDisplay(Canvas* hud, Game* game, Airplane* plane) {
  RectTransform* root = Kit::MakeRect("Streak", hud->transform(), glm::vec2(0.5f, 0.78f), glm::vec2(0), glm::vec2(420, 150));
  GameObject* panel = Kit::MakeImage("Panel", root->transform(), "Sprites/UiPanelDark", kCentre, glm::vec2(0),
                                     glm::vec2(420, 150), glm::vec4(1, 1, 1, 0.85f))->gameObject();
  plane->eliminationAmountText = Kit::MakeText("Count", panel->transform(), "x2", 64, glm::vec2(0.28f, 0.6f),
                                               glm::vec2(0), glm::vec2(200, 80), TextAlign::MiddleCenter, Rgb(0xffd23f));
  plane->coinAmountText = Kit::MakeText("Coins", panel->transform(), "0", 44, glm::vec2(0.72f, 0.6f), glm::vec2(0),
                                        glm::vec2(200, 70), TextAlign::MiddleCenter, Rgb(0xffe07a));
  plane->comboText = Kit::MakeText("Combo", root->transform(), "", 52, glm::vec2(0.5f, 1.0f), glm::vec2(0, 40),
                                   glm::vec2(420, 70), TextAlign::MiddleCenter, Rgb(0xff5a5f));
  plane->timeAmountSlider = Kit::MakeBar("Timer", panel->transform(), glm::vec2(0.5f, 0.18f), glm::vec2(0),
                                         glm::vec2(360, 18), Rgb(0xffd23f));
  // Enter pops the display up; Exit hides it. A trigger nothing takes is cleared.
  auto enter = std::make_shared<AnimationClip>();
  enter->name = "Enter";
  enter->length = 0.2f;
  enter->Active("Panel", {{0.0f, true}}).Scale("Panel", {{0.0f, glm::vec3(0.6f)}, {0.1f, glm::vec3(1.1f)}, {0.2f, glm::vec3(1.0f)}});
  auto exit = std::make_shared<AnimationClip>();
  exit->name = "Exit";
  exit->length = 0.15f;
  exit->Scale("Panel", {{0.0f, glm::vec3(1.0f)}, {0.15f, glm::vec3(0.2f)}}).Active("Panel", {{0.0f, true}, {0.15f, false}});
  auto hidden = std::make_shared<AnimationClip>();
  hidden->name = "Hidden";
  hidden->length = 0.1f;
  hidden->Active("Panel", {{0.0f, false}});
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("Enter").Trigger("Exit");
  c->State("Hidden", hidden).State("Enter", enter).State("Exit", exit);
  c->OnTrigger("", "Enter", "Enter").OnTrigger("Enter", "Exit", "Exit");
  c->AfterClip("Exit", "Hidden");
  auto* animator = root->gameObject()->AddComponent<Animator>();
  animator->controller = c;
  plane->streakAnimator = animator;
  game->enemyElimStreak = root->gameObject();
}

UpgradeButton* BuildUpgradeRow(Transform* panel, const std::string& label, Upgrade which, float influence,
                               const Sound& sound, int row) {
  float y = 190.0f - static_cast<float>(row) * 76.0f;
  Kit::MakeText(label, panel, label, 34, kCentre, glm::vec2(-215, y), glm::vec2(380, 60), TextAlign::MiddleLeft, Rgb(0xffffff));
  Slider* bar = Kit::MakeBar(label + " Points", panel, kCentre, glm::vec2(110, y), glm::vec2(240, 26), Rgb(0x56c271));
  GameObject* holder = GameObject::Create(label + " Upgrade", panel);
  auto* button = holder->AddComponent<UpgradeButton>();
  button->influence = influence;
  button->slider = bar;
  button->whichUpgrade = which;
  button->upgradeSound = sound;
  Kit::MakeButton(label + " Plus", panel, "+", kCentre, glm::vec2(330, y), glm::vec2(72, 64),
                  [ref = Ref<UpgradeButton>(button)] {
                    if (ref) ref->Upgrade();
                  }, true);
  return button;
}

void BuildUpgradeScreen(Canvas* hud, Game* game, const DataNode& upgrades) {
  GameObject* screen = Kit::MakeBackdrop("Upgrade Screen", hud->transform(), Rgb(0x0b1020, 0.6f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0), glm::vec2(920, 700));
  Kit::MakeText("Title", panel->transform(), "UPGRADES", 56, kCentre, glm::vec2(0, 285), glm::vec2(600, 80),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Points Caption", panel->transform(), "points", 26, kCentre, glm::vec2(330, 262), glm::vec2(140, 36),
                TextAlign::MiddleCenter, Rgb(0xb8c4dc));
  game->upgradeLeftScreen = Kit::MakeText("Points Left", panel->transform(), "0", 44, kCentre, glm::vec2(330, 300),
                                          glm::vec2(140, 56), TextAlign::MiddleCenter, Rgb(0x7dffa1));
  Sound sound = Kit::LoadSound(upgrades["sound"]);
  Transform* rows = panel->transform();
  game->healthRegen = BuildUpgradeRow(rows, "Health Regen", Upgrade::HealthRegen, upgrades["healthRegen"].Float(), sound, 0);
  game->maxHealth = BuildUpgradeRow(rows, "Max Health", Upgrade::MaxHealth, upgrades["maxHealth"].Float(), sound, 1);
  game->bulletSpeed = BuildUpgradeRow(rows, "Bullet Speed", Upgrade::BulletSpeed, upgrades["bulletSpeed"].Float(), sound, 2);
  game->bulletDamage = BuildUpgradeRow(rows, "Bullet Damage", Upgrade::BulletDamage, upgrades["bulletDamage"].Float(), sound, 3);
  game->reload = BuildUpgradeRow(rows, "Reload", Upgrade::Reload, upgrades["reload"].Float(), sound, 4);
  game->movementSpeed = BuildUpgradeRow(rows, "Move Speed", Upgrade::MovementSpeed, upgrades["movementSpeed"].Float(), sound, 5);
  Kit::MakeButton("Close", panel->transform(), "BACK", kCentre, glm::vec2(0, -285), glm::vec2(240, 80),
                  [ref = Ref<GameObject>(screen)] {
                    if (ref) ref->SetActive(false);
                    Time::SetTimeScale(1.0f);
                  });
  screen->SetActive(false);

  Button* open = Kit::MakeButton("Upgrade Button", hud->transform(), "UPGRADE", kBottomRight, glm::vec2(-30, 30),
                                 glm::vec2(260, 90), [ref = Ref<GameObject>(screen)] {
                                   if (!ref) return;
                                   ref->SetActive(true);
                                   Time::SetTimeScale(0.0f);  // the run pauses while shopping
                                 }, true);
  game->upgradeButton = open;
  GameObject* badge = Kit::MakeImage("Points Badge", open->transform(), "", glm::vec2(1, 1), glm::vec2(20, 20),
                                     glm::vec2(56, 56), Rgb(0xff5a5f))->gameObject();
  game->upgradeLeftButton = Kit::MakeText("Points", badge->transform(), "0", 32, kCentre, glm::vec2(0), glm::vec2(56, 56));
  game->upgradesLeftGO = badge;
  game->noUpgrades = Kit::MakeText("No Upgrades", open->transform(), "MAXED", 26, glm::vec2(0.5f, 1), glm::vec2(0, 36),
                                   glm::vec2(260, 40), TextAlign::MiddleCenter, Rgb(0xffd23f))->gameObject();
}

void BuildGameOver(Canvas* hud, Game* game) {
  GameObject* screen = Kit::MakeBackdrop("Game Over", hud->transform(), Rgb(0x0b1020, 0.7f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0), glm::vec2(760, 520));
  Kit::MakeText("Title", panel->transform(), "SHOT DOWN", 80, kCentre, glm::vec2(0, 170), glm::vec2(700, 110),
                TextAlign::MiddleCenter, Rgb(0xd6453d));
  Kit::MakeButton("Retry", panel->transform(), "RETRY", kCentre, glm::vec2(-150, -150), glm::vec2(260, 96),
                  [ref = Ref<Game>(game)] {
                    if (ref) ref->LoadScene(kGameSceneName);
                  }, true);
  Kit::MakeButton("Menu", panel->transform(), "MENU", kCentre, glm::vec2(150, -150), glm::vec2(260, 96),
                  [ref = Ref<Game>(game)] {
                    if (!ref) return;
                    ref->SaveCoins();
                    ref->LoadScene("Menu");
                  });
  game->gameOverGO = screen;
}

// A full-screen vignette that shows for `seconds` each time `trigger` is set on the returned
// animator. It lies under the HUD's texts and bars, so a flash never hides the score.
Animator* MakeScreenFlash(Canvas* hud, const std::string& name, const std::string& imageName, const std::string& trigger,
                          float seconds, glm::vec4 colour) {
  GameObject* root = Kit::MakeRect(name, hud->transform(), kCentre, glm::vec2(0), glm::vec2(0))->gameObject();
  root->transform()->SetAsFirstSibling();
  Image* image = Kit::MakeImage(imageName, root->transform(), "Sprites/DamageVignette", kCentre, glm::vec2(0),
                                glm::vec2(1920, 1080), colour);
  image->raycastTarget = false;
  image->gameObject()->SetActive(false);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = trigger;
  clip->length = seconds;
  clip->Active(imageName, {{0.0f, true}, {seconds, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger(trigger).State("Idle", nullptr).State(trigger, clip);
  controller->OnTrigger("", trigger, trigger).AfterClip(trigger, "Idle");
  auto* animator = root->AddComponent<Animator>();
  animator->controller = controller;
  return animator;
}

Canvas* BuildHud(Game* game, Airplane* plane) {
  Canvas* hud = Kit::MakeCanvas("HUD", 0);
  game->scoreText = Kit::MakeText("Score", hud->transform(), "Score: 0", 48, kTopLeft, glm::vec2(40, -28),
                                  glm::vec2(600, 70), TextAlign::MiddleLeft);
  game->waveText = Kit::MakeText("Wave", hud->transform(), "Wave 0", 52, kTop, glm::vec2(0, -28), glm::vec2(500, 70));
  Kit::MakeImage("Coin Icon", hud->transform(), "Sprites/Coin", kTopRight, glm::vec2(-40, -36), glm::vec2(56, 56));
  game->coinText = Kit::MakeText("Coins", hud->transform(), "0", 48, kTopRight, glm::vec2(-110, -28), glm::vec2(400, 70),
                                 TextAlign::MiddleRight, Rgb(0xffe07a));

  Image* fill = nullptr;
  Slider* health = Kit::MakeBar("Health", hud->transform(), kBottomLeft, glm::vec2(40, 40), glm::vec2(480, 40),
                                Rgb(0x56c271), &fill);
  Kit::MakeText("Health Label", health->transform(), "HP", 30, glm::vec2(0, 0.5f), glm::vec2(10, 0), glm::vec2(60, 40),
                TextAlign::MiddleLeft);
  // The bar starts full, so the run does not open with a rising bar and a puff of smoke.
  health->SetMaxValue(100.0f);
  health->SetValue(100.0f);
  plane->healthSlider = health;
  // The cracks and smoke on the airplane read the same bar.
  if (auto* cracks = plane->GetComponent<HealthCracks>()) cracks->slider = health;
  GameObject* barObject = GameObject::Create("Health Bar", hud->transform());
  auto* bar = barObject->AddComponent<PlayerHealth>();
  bar->playerSlider = health;
  bar->fill = fill;
  bar->healthLoose = templates().healthLoose;
  bar->sliderParent = health->transform();
  plane->shootTimeSlider = Kit::MakeBar("Reload", hud->transform(), kBottomLeft, glm::vec2(40, 96), glm::vec2(320, 22),
                                        Rgb(0xffd23f));

  // Flashes on every kill.
  plane->enemyElim = MakeScreenFlash(hud, "Elimination Flash", "Elimination", "Flash", 0.15f,
                                     glm::vec4(1.0f, 0.95f, 0.7f, 0.35f));
  // A red edge when hit.
  plane->bloodAnimator = MakeScreenFlash(hud, "Hurt", "Blood", "Hurt", 0.25f, glm::vec4(0.9f, 0.1f, 0.1f, 0.55f));

  game->revived = Kit::MakeText("Revived", hud->transform(), "REVIVED!", 64, glm::vec2(0.5f, 0.62f), glm::vec2(0),
                                glm::vec2(600, 90), TextAlign::MiddleCenter, Rgb(0x7dffa1))->gameObject();
  Image* enter = Kit::MakeBackdrop("Enter Circle", hud->transform(), Rgb(0x000000, 1.0f));
  enter->raycastTarget = false;
  auto fadeIn = std::make_shared<AnimationClip>();
  fadeIn->name = "In";
  fadeIn->length = 0.6f;
  fadeIn->Scale("", {{0.0f, glm::vec3(1.0f)}, {0.6f, glm::vec3(1.0f, 0.0f, 1.0f)}}).Active("", {{0.0f, true}, {0.6f, false}});
  auto inController = std::make_shared<AnimatorController>();
  inController->State("In", fadeIn);
  enter->gameObject()->AddComponent<Animator>()->controller = inController;
  game->enterCircle = enter->gameObject();
  Image* exit = Kit::MakeBackdrop("Exit Circle", hud->transform(), Rgb(0x000000, 1.0f));
  auto fadeOut = std::make_shared<AnimationClip>();
  fadeOut->name = "Out";
  fadeOut->length = 0.8f;
  fadeOut->Scale("", {{0.0f, glm::vec3(1.0f, 0.0f, 1.0f)}, {0.8f, glm::vec3(1.0f)}});
  auto outController = std::make_shared<AnimatorController>();
  outController->State("Out", fadeOut);
  exit->gameObject()->AddComponent<Animator>()->controller = outController;
  game->exitCircle = exit->gameObject();
  return hud;
}

void RegisterTemplates(Engine& engine) {
  GameTemplates& t = templates();
  t.bootstrapper = engine.RegisterTemplate(Template{Bootstrapper::kTemplateName, [](GameObject& root) {
    root.AddComponent<Bootstrapper>();
  }});
  t.hitEffect = RegisterEffect(engine, "HitSpark", "Sprites/HitSpark", 6, 30.0f, 1.0f, 30);
  t.playerDeath = RegisterEffect(engine, "PlayerDeath", "Sprites/ExplosionLarge", 10, 16.0f, 1.5f, 40);
  t.muzzleFlash = RegisterMuzzleFlash(engine);
  t.healthLoose = engine.RegisterTemplate(Template{"HealthLoose", [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = glm::vec2(10.0f);
    auto* p = root.AddComponent<ParticleSystem>();
    p->screenSpace = true;
    p->looping = false;
    p->duration = 0.1f;
    p->rateOverTime = 0.0f;
    p->bursts = {ParticleBurst{0.0f, 18, 1, 0.01f}};
    p->startSpeed = ParticleRange(200.0f, 500.0f);
    p->startLifetime = ParticleRange(0.4f, 0.8f);
    p->startSize = ParticleRange(10.0f, 22.0f);
    p->spreadAngle = 180.0f;
    p->gravityModifier = -300.0f;
    p->endAlpha = 0.0f;
  }});
  DataFile guns = DataFile::Load("guns.json");
  t.pistolBullet = RegisterBullet(engine, "PistolBullet", guns["pistol"]);
  t.minigunBullet = RegisterBullet(engine, "MinigunBullet", guns["minigun"]);
  t.cannonBullet = RegisterBullet(engine, "CannonBullet", guns["cannon"]);
}

std::string ChosenWorld(const std::string& fallback) {
  if (Bootstrapper::instance && !Bootstrapper::instance->chosenWorld.empty()) return Bootstrapper::instance->chosenWorld;
  return fallback;
}

}  // namespace

void RegisterGameScene(Engine& engine, const ContentOptions& options) {
  RegisterTemplates(engine);
  Airplane::gunOverride = options.gun;
  // --world stands in for the menu's choice: it reaches the run through the Bootstrapper.
  std::string worldOption = options.world;
  engine.RegisterScene(kGameSceneName, [worldOption] {
    DataFile data = DataFile::Load("game.json");
    if (!worldOption.empty() && !GameObject::Find(Bootstrapper::kCopyName)) {
      GameObject* boot = Instantiate(templates().bootstrapper);
      if (auto* b = boot->GetComponent<Bootstrapper>()) b->chosenWorld = worldOption;
    }
    GameSceneParts parts;
    parts.camera = BuildCamera();
    GameObject* gameObject = GameObject::Create("Game");
    auto* game = gameObject->AddComponent<Game>();
    parts.game = game;
    DataNode g = data["game"];
    game->world = g["world"].String();
    game->bootstrappEER = templates().bootstrapper;
    game->maxUpgrades = g["maxUpgrades"].Int();
    game->upgradesLeft = g["upgradesLeft"].Int();
    game->speed = g["speed"].Float();
    game->cam = parts.camera->GetComponent<CameraShaker>();
    game->playerDeath = templates().playerDeath;
    game->playerDeathSound = Kit::LoadSound(data["airplane"]["deathSound"]);

    parts.scenery = GameObject::Create("Scenery")->transform();
    BuildScenery(parts.scenery, game, data["scenery"], ChosenWorld(worldOption.empty() ? game->world : worldOption));
    BuildBounds();
    parts.airplane = BuildAirplane(data.root(), game);
    BuildAudio(game, data.root());
    parts.hud = BuildHud(game, parts.airplane);
    BuildStreakDisplay(parts.hud, game, parts.airplane);
    BuildUpgradeScreen(parts.hud, game, data["upgrades"]);
    BuildWorlds(parts);
    BuildGameOver(parts.hud, game);

    SpriteRenderer* crosshair = Kit::MakeSprite("Crosshair", nullptr, "Sprites/Crosshair", glm::vec3(0), kOrderCrosshair, 0.7f);
    game->crosshair = crosshair->transform();
  });
}
