#include "online/MultiplayerPlayer.h"

#include <cmath>
#include <optional>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/SavedProgress.h"
#include "frontend/UpgradeButton.h"
#include "online/RemoteNumbers.h"
#include "shared/SaturatingAdd.h"
#include "shared/AirplaneStats.h"
#include "shared/RoomCatalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/settings/Settings.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

UpgradeLevel LevelOf(const Ref<UpgradeButton>& button) { return button ? button->Level() : UpgradeLevel{}; }

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool show) {
  for (const auto& o : objects) {
    if (o) o->SetActive(show);
  }
}

NetworkView* FindView(int32_t number) {
  NetworkService* service = NetworkService::Find();
  return service ? service->FindView(number) : nullptr;
}

bool KnownSkin(const std::string& name) {
  for (const std::string& skin : RoomSkins()) {
    if (skin == name) return true;
  }
  return false;
}

// Instantiate over the network for the airplane's owner: the bullets and effects of a bot
// belong to the bot, so that hits and kills are credited to it.
GameObject* InstantiateFor(const Ref<NetworkView>& owner, const std::string& name, glm::vec3 at, glm::quat rotation) {
  NetworkService* service = NetworkService::Find();
  if (!service) return nullptr;
  return owner ? service->InstantiateAs(owner->ownerNumber, name, at, rotation) : service->Instantiate(name, at, rotation);
}

// A bot's skin: one of the hangar's, the same for a bot on every device and every life.
std::string BotSkin(int32_t number) {
  const auto& skins = RoomSkins();
  if (skins.empty()) return "Airplane";
  return skins[static_cast<size_t>(number) % skins.size()];
}

}  // namespace

bool MultiplayerPlayer::isMine() const { return view && view->isMine(); }
bool MultiplayerPlayer::isBot() const { return view && view->ownerIsBot; }
int32_t MultiplayerPlayer::viewNumber() const { return view ? view->viewNumber : 0; }

void MultiplayerPlayer::Awake() {
  if (!view) view = GetComponent<NetworkView>();
  // The camera rides level beside the airplane, not under it: as a child it would turn with
  // each physics step's rotation, and the next frame would read the pointer through a
  // turned camera and steer somewhere else.
  if (mainCam && mainCam->transform()->parent() == transform()) mainCam->transform()->SetParent(nullptr, true);
  RegisterHandlers();
  // The numbers and the owner are known before Awake, so each copy sets itself up here.
  Setup();
}

void MultiplayerPlayer::RegisterHandlers() {
  NetworkView* v = view.get();
  if (!v || !NetworkService::Find()) return;
  v->On("SwitchSkin", this, &MultiplayerPlayer::SwitchSkin);
  v->On("Setup", this, &MultiplayerPlayer::Setup);
  v->On("MuzzleFlash", this, &MultiplayerPlayer::MuzzleFlash);
  v->On("UpdateHealth", this, &MultiplayerPlayer::UpdateHealth);
  v->On("popupDamage", this, &MultiplayerPlayer::popupDamage);
  v->On("Die", this, &MultiplayerPlayer::Die);
  v->On("Elimination", this, &MultiplayerPlayer::Elimination);
  v->On("EnableObject", this, &MultiplayerPlayer::EnableObject);
  v->On("DisableObject", this, &MultiplayerPlayer::DisableObject);
  v->On("Pickup", this, &MultiplayerPlayer::Pickup);
  v->On("PowerupInner", this, &MultiplayerPlayer::PowerupInner);
}

void MultiplayerPlayer::Setup() {
  // A boost still running would otherwise outlive the respawn: its end would take the speed
  // of the new life and hide a later nitro's shield on every device.
  if (isMine()) EndLifeEffects();
  minigunCanWindDown = true;
  firstMinigunShot = true;
  isMinigunShooting = false;
  nitroed = false;
  if (collider) collider->SetEnabled(true);
  if (speedLines) speedLines->emissionEnabled = false;
  score = 5;
  kills = 0;
  transform()->SetPosition(glm::vec3(0.0f));
  SetText(scoreText, std::to_string(score));
  maxUpgrades = 22;
  int half = upgradesLeft / 2;
  if (upgradesLeft != 0 && half != 0) {
    upgradesLeft = half;
    SetText(upgradesLeftText, std::to_string(half));
    if (upgradesUI) upgradesUI->SetActive(true);
  } else {
    if (upgradesUI) upgradesUI->SetActive(false);
    SetText(upgradesLeftText, "");
  }
  dead = false;
  if (playerName && view) playerName->text = view->ownerNickname;
  health = maxHealth;
  if (healthSlider) healthSlider->SetValue(maxHealth);
  if (healthSliderWorld) healthSliderWorld->SetValue(maxHealth);
  canMove = true;
  canShoot = true;
  ShowAll(thingsToHideWhenDead, true);
  if (isMine()) {
    // A new life starts at one of the arena's spawn points, not on top of whoever waits at
    // the middle; the others follow the owner's position.
    if (!spawnPoints.empty())
      transform()->SetPosition(spawnPoints[Random::Range(0, static_cast<int>(spawnPoints.size()))]);
    std::string skin = isBot() ? BotSkin(view->ownerNumber) : Settings::GetString(SavedProgress::kSkin, "Airplane");
    if (view) view->RPC("SwitchSkin", CallTarget::AllBuffered, skin);
    // Replaces the last life's health in the room's memory, so that a later joiner sees
    // this life's bar, and sees it alive.
    if (view) view->RPC("UpdateHealth", CallTarget::AllBuffered, health, viewNumber());
  }
  if (isLocalPlayer()) {
    instance = this;
    ShowAll(notMine, false);
    if (miniMapPlayer) miniMapPlayer->SetActive(true);
  } else {
    ShowAll(mine, false);
  }
  if (gameOverScreen) gameOverScreen->SetActive(false);
}

void MultiplayerPlayer::Start() {
  if (!isMine()) return;
  if (AdManager::instance && !isBot()) AdManager::instance->hideBannerAd();
  killFeedM = FindView(kKillfeedView);
  if (killFeedM && view) killFeedM->RPC("Message", CallTarget::AllBuffered, view->ownerNickname + " joined");
  ChooseGunByName(gunOverride.empty() ? Settings::GetString(SavedProgress::kEquippedGun) : gunOverride);
  Upgrade();
}

void MultiplayerPlayer::OnDestroy() {
  if (instance == this) instance.reset();
  if (mainCam && !mainCam->gameObject()->destroying()) Destroy(mainCam->gameObject());
}

void MultiplayerPlayer::SwitchSkin(std::string skinName) {
  // Only the hangar's skins are ever loaded: a name from the network that is not one of
  // them keeps the sprite shown.
  if (!KnownSkin(skinName)) return;
  std::shared_ptr<Sprite> sprite = Sprites::Load("PlayerSprites/" + skinName, 100.0f);
  if (!sprite || !spritey) return;
  spritey->sprite = sprite;
  if (spriteMask) spriteMask->sprite = spritey->sprite;
}

void MultiplayerPlayer::MuzzleFlash(int32_t id) {
  // The muzzle may have gone here already (its player left): then there is nothing to flash.
  NetworkView* at = FindView(id);
  if (!at || !muscleFlash) return;
  Transform* t = at->transform();
  GameObject* flash = Instantiate(muscleFlash, t->position(), t->rotation());
  if (!flash) return;
  flash->transform()->SetParent(t, false);
  flash->transform()->SetLocalPosition(glm::vec3(0.0f));
  flash->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Destroy(flash, 1.0f);
}

glm::vec3 MultiplayerPlayer::GetWorldPositionOnPlane(glm::vec2 screenPosition, float z) const {
  const Camera* camera = mainCam ? mainCam.get() : Camera::main();
  if (!camera) return glm::vec3(0.0f);
  Ray ray = camera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f));
  if (std::abs(ray.direction.z) < 1e-6f) return ray.origin;
  float distance = (z - ray.origin.z) / ray.direction.z;
  return ray.origin + ray.direction * distance;
}

void MultiplayerPlayer::Calculate() {
  glm::vec3 here = transform()->position();
  targetPos = GetWorldPositionOnPlane(Input::mousePosition(), 0.0f);
  targetPos.z = here.z;
  lookAt = GetWorldPositionOnPlane(Input::mousePosition(), 0.0f);
  AngleRad = std::atan2(lookAt.y - here.y, lookAt.x - here.x);
  AngleDeg = 90.0f + AngleRad * 57.29578f;
}

void MultiplayerPlayer::Update() {
  if (!Steering()) return;
  bool bot = isBot();
  // A press on the upgrade screen's buttons is theirs: the airplane neither turns toward it
  // nor fires until it is let go. The match goes on meanwhile, unlike a run's paused shop.
  if (Input::GetMouseButtonDown(0)) pressOnControl_ = !bot && EventSystem::IsPointerOverControl();
  bool onControl = !bot && (pressOnControl_ || EventSystem::IsPointerOverControl());
  // A bot's brain steers and aims it, and holds the trigger, instead of the pointer.
  bool held = bot ? botTrigger : Input::GetMouseButton(0) && !onControl;
  bool released = bot ? !botTrigger && wasTriggered_ : Input::GetMouseButtonUp(0) && !onControl;
  wasTriggered_ = held;
  if (!bot && !onControl) Calculate();
  RefillMinigun(held);
  if (!audioManager) audioManager = FindView(kAudioManagerView);
  Fire(held, released);
  if (!Input::GetMouseButton(0)) pressOnControl_ = false;
  SyncReloadBarMaximum();
  UpdateGunBar();
}

void MultiplayerPlayer::FixedUpdate() {
  if (!Steering()) return;
  Move();
  UpdateCounters();
  if (healthSlider) healthSlider->SetValue(Mathf::Lerp(healthSlider->value(), health, 0.125f));
}

void MultiplayerPlayer::Move() {
  if (crosshairs) crosshairs->SetPosition(targetPos);
  glm::vec3 goal = targetPos;
  if (arenaHalfSize.x > 0.0f && arenaHalfSize.y > 0.0f) {
    goal.x = Mathf::Clamp(goal.x, -arenaHalfSize.x, arenaHalfSize.x);
    goal.y = Mathf::Clamp(goal.y, -arenaHalfSize.y, arenaHalfSize.y);
  }
  float step = movementSpeed * Time::fixedDeltaTime();
  transform()->SetPosition(Mathf::MoveTowards(transform()->position(), goal, step));
  transform()->SetRotation(Mathf::AngleAxis(AngleDeg, glm::vec3(0.0f, 0.0f, 1.0f)));
  if (healthRegen != 0.0f && health < maxHealth) health += Time::fixedDeltaTime() * healthRegen;
  if (healthSlider) healthSlider->SetValue(Mathf::Lerp(healthSlider->value(), health, 0.125f));
  health = Mathf::Clamp(health, 0.0f, maxHealth);
}

void MultiplayerPlayer::UpdateCounters() {
  if (isBot()) {
    // A bot's score is the master's to publish; its counters are nobody's HUD.
    if (score != publishedBotScore_) {
      publishedBotScore_ = score;
      if (NetworkService* service = NetworkService::Find(); service && view) service->SetBotScore(view->ownerNumber, score);
    }
    return;
  }
  SetText(upgradesLeftText, std::to_string(upgradesLeft));
  SetText(upgradesLeftScreenText, std::to_string(upgradesLeft));
  std::string shown = "Score: " + std::to_string(score);
  if (scoreText && scoreText->text != shown) {
    scoreText->text = shown;
    // The only writer of the score value that the leaderboards read.
    if (NetworkService* service = NetworkService::Find()) service->SetScore(score);
  }
  SetText(killsText, std::to_string(kills));
  if (!killFeedM) killFeedM = FindView(kKillfeedView);
  if (upgradesLeft == 0 && upgradesUI) upgradesUI->SetActive(false);
}

void MultiplayerPlayer::SetText(const Ref<Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

void MultiplayerPlayer::FireShot() {
  Gun& gun = *currentGun;
  if (cam && !isBot()) cam->Shake(gun.shotEffect);
  if (playerAnim) playerAnim->SetTrigger("Fire");
  PlayNetworkedSound(gun.gunShot, false);
  Transform* muzzle = firePoint ? firePoint.get() : transform();
  GameObject* bullet = gun.bullet ? InstantiateFor(view, gun.bullet->name, muzzle->position(), muzzle->rotation()) : nullptr;
  if (bullet) {
    if (auto* body = bullet->GetComponent<Rigidbody2D>()) {
      glm::vec3 right = muzzle->right();
      // The cannon's ball is heavy: it leaves at half the speed of the other guns' bullets.
      float impulse = &gun == &cannon ? bulletSpeed * 0.5f : bulletSpeed;
      body->AddForce(glm::vec2(right.x, right.y) * impulse, ForceMode2D::Impulse);
    }
    if (auto* bulletView = bullet->GetComponent<NetworkView>())
      bulletView->RPC("SetOwner", CallTarget::AllBuffered, viewNumber(), bulletDamage);
  }
  if (view && firePointView) view->RPC("MuzzleFlash", CallTarget::All, firePointView->viewNumber);
  // Online the refill counts from the shots before this one.
  minigunReload = gun.shots;
  if (gun.miniGunStyle) {
    shootTime -= 1.0f;
    gun.shots -= 1.0f;
  } else {
    shootTime = 0.0f;
  }
}

void MultiplayerPlayer::PlayGunSound(const Sound& sound) { PlayNetworkedSound(sound, false); }

void MultiplayerPlayer::PlayNetworkedSound(const Sound& sound, bool parent) {
  // A record without clips has no name to send: nobody hears anything.
  std::shared_ptr<AudioClip> clip = sound.sound();
  NetworkView* target = FindView(kAudioManagerView);
  if (!clip || !target) return;
  target->RPC("PlayNetworkedSound", CallTarget::All, clip->name(), sound.volume, sound.spatialBlend, viewNumber(),
              sound.minDistance, sound.maxDistance, parent);
}

AirplaneStats MultiplayerPlayer::Stats() {
  UpgradeLevels levels{LevelOf(healthRegenUpgrade), LevelOf(maxHealthUpgrade),   LevelOf(bulletSpeedUpgrade),
                       LevelOf(bulletDamageUpgrade), LevelOf(reloadUpgrade),     LevelOf(movementSpeedUpgrade)};
  return ComputeStats(levels, *currentGun, configuredMinigun(), defaultBulletSpeed, defaultMoveSpeed,
                      nitroed ? kNitroSpeedBoost : 0.0f);
}

void MultiplayerPlayer::Upgrade() {
  AirplaneStats s = Stats();
  maxHealth = s.maxHealth;
  if (healthSlider) healthSlider->SetMaxValue(maxHealth);
  healthRegen = s.healthRegen;
  movementSpeed = s.movementSpeed;
  ApplyGunStats(s);
}

// ---- hits, deaths and kills ---------------------------------------------------------------

std::string MultiplayerPlayer::NicknameOf(int32_t number) {
  NetworkView* v = FindView(number);
  return v && !v->ownerNickname.empty() ? v->ownerNickname : kGoneNickname;
}

std::string MultiplayerPlayer::randomString(const std::vector<std::string>& strings) {
  if (strings.empty()) return "";
  return strings[Random::Range(0, static_cast<int>(strings.size()))];
}

void MultiplayerPlayer::TakeDamage(int32_t whoDealtDamage, int32_t whoReceivedDamage, float damage) {
  // The owner's device decides its airplane's hits. A dead airplane takes none: two bullets
  // in one physics step would otherwise kill it twice and credit the killer twice ("Die"
  // runs here inside its own send and sets `dead` before the second hit arrives).
  if (!isMine() || dead || !view) return;
  if (!RemoteNumbers::Finite({damage})) return;
  damage = RemoteNumbers::Clamp(damage, 0.0f, RemoteNumbers::kMaxDamage);
  glm::vec3 here = transform()->position();
  const glm::quat level(1.0f, 0.0f, 0.0f, 0.0f);
  bool shielded = shield && shield->gameObject()->activeInHierarchy();
  if (shielded) {
    PlayNetworkedSound(shieldHit, false);
  } else {
    health -= damage;
    GameObject* effect = hitEffect ? InstantiateFor(view, hitEffect->name, here, level) : nullptr;
    PlayNetworkedSound(hitSFX, false);
    NetworkDestroy(effect, 2.0f);
    view->RPC("UpdateHealth", CallTarget::AllBuffered, health, viewNumber());
  }
  // The shooter sees the number even when the shield took it. A shooter who has left has
  // no view to send it to.
  if (NetworkView* shooter = FindView(whoDealtDamage))
    shooter->RPC("popupDamage", CallTarget::All, damage, here, whoDealtDamage);
  if (health > 0.0f) return;
  view->RPC("Die", CallTarget::All, whoReceivedDamage, whoDealtDamage);
  GameObject* boom = explosion ? InstantiateFor(view, explosion->name, here, level) : nullptr;
  PlayNetworkedSound(explosionSFX, false);
  NetworkDestroy(boom, 4.0f);
  if (!killFeedM) killFeedM = FindView(kKillfeedView);
  if (killFeedM)
    killFeedM->RPC("Message", CallTarget::AllBuffered,
                   NicknameOf(whoDealtDamage) + " " + randomString(eliminationNames) + " " + view->ownerNickname);
}

void MultiplayerPlayer::UpdateHealth(float newHealth, int32_t /*whoGotReduced*/) {
  if (!RemoteNumbers::Finite({newHealth})) return;
  newHealth = RemoteNumbers::Clamp(newHealth, 0.0f, RemoteNumbers::kMaxHealth);
  if (healthSliderWorld) healthSliderWorld->SetValue(newHealth);
  // A copy made after its owner died learns of the death only here: "Die" is not kept for
  // later joiners, and the next life's "Setup" replaces this health with a full one.
  if (!isMine() && newHealth <= 0.0f) ShowDead();
}

void MultiplayerPlayer::popupDamage(float damage, glm::vec3 pos, int32_t meantFor) {
  if (meantFor != viewNumber() || !isLocalPlayer() || !healthPopup) return;
  if (!RemoteNumbers::Finite({damage, pos.x, pos.y, pos.z})) return;
  damage = RemoteNumbers::Clamp(damage, 0.0f, RemoteNumbers::kMaxDamage);
  GameObject* popup = Instantiate(healthPopup, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!popup) return;
  if (auto* text = popup->GetComponentInChildren<Text>(true)) text->text = TextFormat::Float(damage);
  Destroy(popup, 5.0f);
}

void MultiplayerPlayer::ShowDead() {
  if (collider) collider->SetEnabled(false);
  ShowAll(thingsToHideWhenDead, false);
}

void MultiplayerPlayer::Die(int32_t whoReceivedDamage, int32_t whoDealtDamage) {
  ShowDead();
  if (!isMine() || whoReceivedDamage != viewNumber() || dead) return;
  dead = true;
  StopFiring();
  // The dead player's points go to the killer with 5 more, unless the killer has gone.
  if (NetworkView* killer = FindView(whoDealtDamage))
    killer->RPC("Elimination", CallTarget::All, whoReceivedDamage, SaturatingAdd(score, 5));
  // A bot's brain restarts it; the game-over screen and its advertisement are the person's.
  if (isBot()) return;
  if (gameOverScreen) gameOverScreen->SetActive(true);
  if (AdManager::instance) AdManager::instance->DisplayInterstitial();
  SetText(gameOverScoreText, std::to_string(score));
  SetText(gameOverKillsText, std::to_string(kills));
  // Online play earns no coins: the screen shows the saved total.
  SetText(gameOverCoinsText, std::to_string(Settings::GetInt(SavedProgress::kCoins)));
  SetText(whoKilledMe, NicknameOf(whoDealtDamage));
}

void MultiplayerPlayer::Elimination(int32_t eliminatedWho, int32_t howMuchScore) {
  // Only the killer's own copy counts; a negative gain is nobody's score.
  if (!isMine() || howMuchScore < 0) return;
  score = SaturatingAdd(score, howMuchScore);
  kills = SaturatingAdd(kills, 1);
  if (isBot()) return;
  if (AudioManager::instance) AudioManager::instance->PlaySound(elimStreak);
  SetText(eliminatedText, NicknameOf(eliminatedWho));
  if (eliminatedGO) {
    eliminatedGO->SetActive(true);
    StartRoutine(DisableObjectAfter(eliminatedGO, 2.0f));
  }
  if (enemyElimFlash) enemyElimFlash->SetTrigger("Flash");
}

void MultiplayerPlayer::EnableObject(int32_t obj) {
  // Only a part of this airplane: a call naming someone else's object changes nothing.
  NetworkView* v = FindView(obj);
  if (v && view && v->ownerNumber == view->ownerNumber) v->gameObject()->SetActive(true);
}

void MultiplayerPlayer::DisableObject(int32_t obj) {
  NetworkView* v = FindView(obj);
  if (v && view && v->ownerNumber == view->ownerNumber) v->gameObject()->SetActive(false);
}

void MultiplayerPlayer::Restart() {
  if (view && isMine()) view->RPC("Setup", CallTarget::All);
}

void MultiplayerPlayer::Leave() {
  if (!isLocalPlayer()) return;
  if (NetworkService* service = NetworkService::Find()) service->LeaveRoom();
  StartRoutine(GoToMenu());
}

Routine MultiplayerPlayer::GoToMenu() {
  // The connection stays: the menu finds itself connected and joins again from there.
  while (true) {
    NetworkService* service = NetworkService::Find();
    if (!service || !service->inRoom()) {
      if (service) service->LoadScene(0);
      co_return;
    }
    co_await NextFrame();
  }
}

void MultiplayerPlayer::NetworkDestroy(GameObject* photo, float sekunds) {
  NetworkService* service = NetworkService::Find();
  if (!photo || !isMine() || !service || !service->isMasterClient()) return;
  StartRoutine(NetworkDestroyIE(Ref<GameObject>(photo), sekunds));
}

Routine MultiplayerPlayer::NetworkDestroyIE(Ref<GameObject> photo, float sekunds) {
  co_await Wait(sekunds);
  // The effect removes itself on every device too; one already gone needs nothing more.
  NetworkService* service = NetworkService::Find();
  if (photo && !photo->destroying() && service) service->Destroy(photo.get());
}

Routine MultiplayerPlayer::DisableObjectAfter(Ref<GameObject> go, float seconds) {
  co_await Wait(seconds);
  if (go) go->SetActive(false);
}

// ---- pickups and powerups -----------------------------------------------------------------

void MultiplayerPlayer::Pickup(int32_t /*whoWasItMeantFor*/) {
  // The view names the rescuer; only its own device counts and shows the budget, so that a
  // copy's panel never appears on somebody else's screen.
  if (!isMine()) return;
  upgradesLeft = SaturatingAdd(upgradesLeft, 2);
  if (upgradesUI) upgradesUI->SetActive(true);
  score = SaturatingAdd(score, 3);
}

void MultiplayerPlayer::PowerupInner(int32_t a, float duration) {
  // A code no kind has, or a duration that is no length of time, changes nothing.
  std::optional<PowerupType> type = PowerupFromWireCode(a);
  if (!type || !std::isfinite(duration) || duration < 0.0f) return;
  Powerup(*type, duration);
}

void MultiplayerPlayer::Powerup(PowerupType type, float duration) {
  // A wreck takes nothing: a heal sent to the room would show it alive to later joiners.
  if (!isMine() || dead) return;
  StartRoutine(powerup(type, duration));
}

Routine MultiplayerPlayer::powerup(PowerupType type, float duration) {
  switch (type) {
    case PowerupType::Shield:
      // Shown on this device only: no message, so the others see no bubble. Hits are decided
      // here, so it protects all the same.
      shieldPowerups_ += 1;
      if (shield) shield->gameObject()->SetActive(true);
      break;
    case PowerupType::Health:
      Heal();
      break;
    case PowerupType::Nitro:
      // A nitro picked up while one runs has no effect.
      if (!nitroed) {
        StartRoutine(NitroPowerup(duration));
        PlayNetworkedSound(nitroPowerup, true);
      }
      break;
    case PowerupType::Coin:
      break;  // coins are not earned online
  }
  if (type != PowerupType::Shield) co_return;
  const int life = effectsLife_;
  co_await Wait(duration);
  if (life == effectsLife_) EndShieldPowerup();
}

void MultiplayerPlayer::Heal() {
  // Up to 100 and never down: a max-health upgrade's extra health is kept. The bars and the
  // room show what the health now is.
  health = HealthAfterPickup(health);
  if (healthSlider) healthSlider->SetValue(health);
  if (healthSliderWorld) healthSliderWorld->SetValue(health);
  if (healEffect) {
    healEffect->gameObject()->SetActive(false);  // a second heal plays the flash again
    healEffect->gameObject()->SetActive(true);
  }
  if (view) view->RPC("UpdateHealth", CallTarget::AllBuffered, health, viewNumber());
}

void MultiplayerPlayer::EndShieldPowerup() {
  if (shieldPowerups_ > 0) shieldPowerups_ -= 1;
  // A running nitro keeps the bubble: it is the nitro's on every device.
  if (shieldPowerups_ == 0 && !nitroed && shield) shield->gameObject()->SetActive(false);
}

Routine MultiplayerPlayer::NitroPowerup(float forhowMuch) {
  nitroed = true;
  movementSpeed = Stats().movementSpeed;
  if (speedLines) speedLines->emissionEnabled = true;
  // Buffered, so that a player joining during the boost sees the bubble too.
  if (view && shield) view->RPC("EnableObject", CallTarget::AllBuffered, shield->viewNumber);
  const int life = effectsLife_;
  co_await Wait(forhowMuch);
  if (life == effectsLife_) EndBoost();
}

void MultiplayerPlayer::EndBoost() {
  if (!nitroed) return;
  nitroed = false;
  movementSpeed = Stats().movementSpeed;
  if (view && shield) view->RPC("DisableObject", CallTarget::AllBuffered, shield->viewNumber);
  // A shield pickup still running here outlasts the nitro on this device.
  if (shieldPowerups_ > 0 && shield) shield->gameObject()->SetActive(true);
  if (speedLines) speedLines->emissionEnabled = false;
}

void MultiplayerPlayer::EndLifeEffects() {
  effectsLife_ += 1;
  EndBoost();
  if (shieldPowerups_ > 0) {
    shieldPowerups_ = 0;
    if (shield) shield->gameObject()->SetActive(false);
  }
}
