/*
 * Registers the templates a match is made of: three bullets, two networked effects, the damage
 * number, the killfeed line and the player's airplane. Registration stores builder functions that
 * run later, once for each object made, so they capture copies or shared data instead of
 * references to the caller's. The airplane comes last because its builder carries the pointers of
 * the templates registered before it. Building an airplane adds its network views and body, sets
 * the match's speeds and sounds, then attaches the camera, crosshair, name label, HUD and upgrade
 * screen.
 */
#include "content/online/OnlineTemplates.h"

#include <memory>
#include <string>

#include "content/data/GameData.h"
#include "content/game/AirplaneTemplate.h"
#include "content/game/GameTemplates.h"
#include "content/kit/Kit.h"
#include "content/online/OnlineHud.h"
#include "content/online/OnlineUpgradeScreen.h"
#include "core/Bullet.h"
#include "effects/destroyAfter.h"
#include "effects/stayPosition.h"
#include "effects/stayRotation.h"
#include "online/Killfeed.h"
#include "online/MultiplayerPlayer.h"
#include "shared/RoomCatalogue.h"
#include "shared/Tags.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkPositionSync.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kOrderCrosshair = 100;

// A bullet whose copies fly by themselves: the owner pushes its own, and the others follow
// its position updates, which carry the velocity so that one update is enough for a
// straight flight.
const Template* RegisterBullet(Engine& engine, const char* name, const GunData& gun, const Template* hitEffect) {
  // Copied out of `gun` because the builder runs long after this call, when the reference may no
  // longer be valid. Only the pointer to `hitEffect` is captured, so that template has to outlive
  // the bullets.
  std::string sprite = gun.bulletSprite;
  glm::vec2 size = gun.bulletSize;
  return engine.RegisterTemplate(Template{name, [=](GameObject& root) {
    root.AddComponent<NetworkView>();
    Rigidbody2D* body = BuildBulletBody(root, sprite, size);
    auto* sync = root.AddComponent<NetworkPositionSync>();
    // The velocity callback holds a checked reference instead of the raw pointer, so a call made
    // after the body is gone gives zero velocity and does not read freed memory.
    Ref<Rigidbody2D> bodyRef(body);
    sync->velocitySource = [bodyRef] { return bodyRef ? bodyRef->velocity() : glm::vec2(0.0f); };
    auto* bullet = root.AddComponent<Bullet>();
    bullet->multiplayer = true;
    bullet->hitEffect = hitEffect;
    bullet->hitEffectSFX = Kit::LoadSound({"BoundsHit"}, 0.25f);
  }});
}

// An effect created over the network. Every device removes its own copy after `seconds`,
// so that effects made by players who are not the master go too; the owner's removal also
// drops the creation from what later joiners replay.
const Template* RegisterNetworkedEffect(Engine& engine, const char* name, const Template* look, float seconds) {
  return engine.RegisterTemplate(Template{name, [look, seconds](GameObject& root) {
    root.AddComponent<NetworkView>();
    // `look` may be null: the object then has a view and a timer but nothing to see.
    if (look) look->build(root);
    auto* gone = root.AddComponent<destroyAfter>();
    gone->after = seconds;
    gone->destroy = true;
  }});
}

// The damage number the shooter sees where the hit was: rises a little, gone after 5 s.
const Template* RegisterHealthPopup(Engine& engine) {
  return engine.RegisterTemplate(Template{"OnlineHealthPopup", [](GameObject& root) {
    // The canvas is laid out in large units and shrunk to world size: 200 by 60 becomes 2 by 0.6
    // world units, and the text's offset of 40 becomes 0.4 above the hit.
    root.transform()->SetLocalScale(glm::vec3(0.01f));
    auto* canvas = root.AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->drawOrder = 70;
    root.AddComponent<RectTransform>()->sizeDelta = glm::vec2(200.0f, 60.0f);
    Kit::MakeText("Damage", root.transform(), "", 44, Kit::kCentre, glm::vec2(0, 40), glm::vec2(200, 60),
                  TextAlign::MiddleCenter, Kit::Rgb(0xff5a4e));
  }});
}

// One killfeed line; the killfeed's layout places it.
const Template* RegisterKillfeedLine(Engine& engine) {
  return engine.RegisterTemplate(Template{"OnlineKillfeedLine", [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = glm::vec2(620.0f, 40.0f);
    auto* line = root.AddComponent<Killfeed>();
    line->text = Kit::MakeText("Line", root.transform(), "", 28, Kit::kCentre, glm::vec2(0, 0), glm::vec2(620, 40),
                               TextAlign::MiddleRight, glm::vec4(1.0f), false);
  }});
}

// The owner's camera rides with the airplane but stays level.
Camera* BuildCamera(GameObject& root) {
  Camera* camera = Kit::MakeMainCamera(Kit::Rgb(0x7ec8f0));
  GameObject* o = camera->gameObject();
  o->transform()->SetParent(root.transform(), false);
  auto* follow = o->AddComponent<stayPosition>();
  follow->follow = &root;
  // The camera stands 10 units back on z so that the sprites, which lie at z = 0, are in front of
  // it.
  follow->position = glm::vec3(0.0f, 0.0f, -10.0f);
  o->AddComponent<stayRotation>();
  o->AddComponent<CameraShaker>();
  o->AddComponent<AudioListener>();
  return camera;
}

// `effects` is the half-finished set from Register: its hit effect, explosion and popup are filled
// in, but its `player` is still null and must not be read here. The steps depend on one another.
// The body comes before the fields that point into it, the camera before the speed lines that hang
// from it, and the HUD before the upgrade screen built inside it.
void BuildPlayer(GameObject& root, const GameData& data, const std::array<const Template*, 3>& bullets,
                 const Template* muzzleFlash, const OnlineTemplates& effects, const std::string& gunOverride) {
  // The root's view comes first: its number is the player's.
  auto* view = root.AddComponent<NetworkView>();
  auto* p = root.AddComponent<MultiplayerPlayer>();
  p->view = view;
  AirplaneBody body = BuildAirplaneBody(&root, p, data.airplane, data.guns, bullets, "Airplane");
  root.AddComponent<NetworkPositionSync>();
  // Muzzle, shield and heal effect get views of their own, apart from the root's. The last two
  // start hidden.
  p->firePointView = body.firePoint->gameObject()->AddComponent<NetworkView>();
  p->shield = body.shield->AddComponent<NetworkView>();
  body.shield->SetActive(false);
  p->healEffect = body.healEffect->AddComponent<NetworkView>();
  body.healEffect->SetActive(false);
  p->collider = body.collider;
  p->spritey = body.sprite;
  // The mask takes the airplane's own sprite and so has its outline. The sprite is copied once,
  // here; a later change of the airplane's sprite would have to be made to the mask as well.
  p->spriteMask = body.sprite->gameObject()->AddComponent<SpriteMask>();
  p->spriteMask->sprite = body.sprite->sprite;
  p->playerAnim = body.animator;
  p->muscleFlash = muzzleFlash;
  // Speeds come from the online data, not from the run's airplane data, so tuning one mode leaves
  // the other alone. The default and the current value start out equal.
  p->defaultMoveSpeed = data.online.moveSpeed;
  p->movementSpeed = data.online.moveSpeed;
  p->defaultBulletSpeed = data.online.bulletSpeed;
  p->bulletSpeed = data.online.bulletSpeed;
  p->arenaHalfSize = data.online.arenaHalfSize;
  p->gunOverride = gunOverride;
  p->thingsToHideWhenDead.push_back(body.visual->gameObject());
  p->hitEffect = effects.hitEffect;
  p->explosion = effects.explosion;
  p->healthPopup = effects.healthPopup;
  p->shieldHit = Kit::LoadSound({"ShieldHit"}, 0.5f);
  p->hitSFX = Kit::LoadSound({"PlayerHit"}, 0.5f);
  p->explosionSFX = Kit::LoadSound({"PlayerDeath"}, 0.8f);
  p->nitroPowerup = Kit::LoadSound(data.airplane.nitroPowerup);
  p->elimStreak = Kit::LoadSound({"StreakElim0", "StreakElim1", "StreakElim2", "StreakElim3"}, 0.8f);
  p->eliminationNames = {"eliminated", "shot down", "blasted", "downed", "wrecked"};

  Camera* camera = BuildCamera(root);
  p->mainCam = camera;
  p->cam = camera->GetComponent<CameraShaker>();
  // `mine` collects what belongs to the owner's device: the camera, the crosshair and the HUD. A
  // new object meant for the owner's eyes has to be added to it too.
  p->mine.push_back(camera->gameObject());
  // The lines start 1 unit beyond the right edge of the view. Their z of 10 cancels the camera's
  // -10, which brings them back to the airplane's own depth.
  p->speedLines = BuildSpeedLines(camera->transform(), glm::vec3(Kit::kViewHalfWidth + 1.0f, 0, 10.0f));
  p->speedLines->emissionEnabled = false;

  SpriteRenderer* crosshair =
      Kit::MakeSprite("Crosshair", root.transform(), "Sprites/Crosshair", glm::vec3(0), kOrderCrosshair, 0.7f);
  crosshair->gameObject()->AddComponent<stayRotation>();
  p->crosshairs = crosshair->transform();
  p->mine.push_back(crosshair->gameObject());

  // Has to run before the two lines that hide the label with the wreck, because they dereference
  // the health bar and the name.
  BuildNameLabel(p, root);
  // A wreck has no name over it: a label floating over nothing reads as somebody invisible.
  p->thingsToHideWhenDead.push_back(p->healthSliderWorld->gameObject());
  p->thingsToHideWhenDead.push_back(p->playerName->gameObject());
  GameObject* hud = BuildOwnerHud(p, root);
  p->mine.push_back(hud);
  BuildOnlineUpgradeScreen(p, hud->transform(), data.upgrades);
}

}  // namespace

OnlineTemplates OnlineTemplates::Register(Engine& engine, const GameData& data, const GameTemplates& run,
                                          const std::string& gunOverride) {
  OnlineTemplates t;
  const char* names[3] = {kPistolBulletTemplate, kMinigunBulletTemplate, kCannonBulletTemplate};
  // `names`, `data.guns` and `t.bullets` share one index, so their order must match. Bullets are
  // given the run's plain hit effect, while `t.hitEffect` is the networked version of the same
  // look, which goes to the airplane.
  for (size_t i = 0; i < t.bullets.size(); ++i) t.bullets[i] = RegisterBullet(engine, names[i], data.guns[i], run.hitEffect);
  t.hitEffect = RegisterNetworkedEffect(engine, kHitEffectTemplate, run.hitEffect, 2.0f);
  t.explosion = RegisterNetworkedEffect(engine, kExplosionTemplate, run.playerDeath, 4.0f);
  t.healthPopup = RegisterHealthPopup(engine);
  t.killfeedLine = RegisterKillfeedLine(engine);
  // The builder keeps its own copy of the data, so the caller's may go away. The shared pointer
  // lets copies of the builder use that one copy instead of duplicating all the game data.
  auto shared = std::make_shared<const GameData>(data);
  std::array<const Template*, 3> bullets = t.bullets;
  const Template* flash = run.muzzleFlash;
  // A snapshot, taken once the effects and the popup are set. Any template the airplane needs has
  // to be registered above this line, or its builder will see null.
  OnlineTemplates effects = t;
  t.player = engine.RegisterTemplate(Template{kPlayerTemplate, [shared, bullets, flash, effects, gunOverride](GameObject& root) {
    BuildPlayer(root, *shared, bullets, flash, effects, gunOverride);
  }});
  return t;
}
