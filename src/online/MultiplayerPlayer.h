#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/PowerupType.h"
#include "shared/AirplaneStats.h"
#include "shared/Shooter.h"
#include "shared/Sound.h"
#include "platform/engine/Ref.h"

class Animator;
class Camera;
class CameraShaker;
class Collider2D;
class GameObject;
class NetworkView;
class ParticleSystem;
class Slider;
class SpriteMask;
class SpriteRenderer;
class Text;
class Transform;
class UpgradeButton;
struct Template;

// The networked airplane of the online match. Every device holds a copy of every player's
// airplane; only the copy this device created (its owner's) steers toward the pointer, aims,
// shoots and counts. The other copies show what their owners send: position through the
// service's sync, and skins, muzzle flashes and sounds through remote calls.
class MultiplayerPlayer : public Shooter {
 public:
  static inline Ref<MultiplayerPlayer> instance;

  // Network identity: the airplane's own view, and the views of its muzzle, shield and heal
  // effect, whose numbers name them in remote calls.
  Ref<NetworkView> view;
  Ref<NetworkView> firePointView;
  Ref<NetworkView> shield;
  Ref<NetworkView> healEffect;

  Ref<Camera> mainCam;
  Ref<CameraShaker> cam;
  Ref<Transform> crosshairs;
  Ref<Animator> playerAnim;
  const Template* muscleFlash = nullptr;

  float movementSpeed = 6.0f;
  float defaultMoveSpeed = 6.0f;
  glm::vec3 targetPos{0.0f};
  glm::vec3 lookAt{0.0f};
  float AngleRad = 0.0f;
  float AngleDeg = 90.0f;
  // Half the arena's size: the airplane stays inside it, so that nobody flies off beyond the
  // edges where bullets end and the others cannot reach. Zero leaves it free.
  glm::vec2 arenaHalfSize{0.0f};

  bool canMove = true;
  bool dead = false;
  bool nitroed = false;
  int score = 5;
  int kills = 0;
  float health = 100.0f;
  float maxHealth = 100.0f;
  float healthRegen = 0.0f;
  int upgradesLeft = 0;
  int currentUpgrades = 0;
  int maxUpgrades = 22;

  Ref<NetworkView> audioManager;
  Ref<NetworkView> killFeedM;

  // What a hit, a death and a kill look and sound like.
  Sound shieldHit, hitSFX, explosionSFX, elimStreak;
  // Heard by everyone, from this airplane, when a nitro starts.
  Sound nitroPowerup;
  const Template* hitEffect = nullptr;
  const Template* explosion = nullptr;
  const Template* healthPopup = nullptr;
  std::vector<std::string> eliminationNames{"eliminated"};
  // Where a new life starts; empty leaves it at the origin.
  std::vector<glm::vec3> spawnPoints;

  Ref<Text> scoreText, killsText, upgradesLeftText, upgradesLeftScreenText;
  Ref<GameObject> upgradesUI;
  Ref<Slider> healthSlider;
  Ref<Slider> healthSliderWorld;
  Ref<Text> playerName;
  Ref<Collider2D> collider;
  std::vector<Ref<GameObject>> thingsToHideWhenDead;
  std::vector<Ref<GameObject>> mine;
  std::vector<Ref<GameObject>> notMine;
  Ref<GameObject> miniMapPlayer;
  Ref<ParticleSystem> speedLines;
  Ref<GameObject> gameOverScreen;
  Ref<Text> gameOverScoreText, gameOverKillsText, gameOverCoinsText, whoKilledMe;
  Ref<GameObject> eliminatedGO;
  Ref<Text> eliminatedText;
  Ref<Animator> enemyElimFlash;
  Ref<SpriteRenderer> spritey;
  Ref<SpriteMask> spriteMask;

  Ref<UpgradeButton> healthRegenUpgrade, maxHealthUpgrade, bulletSpeedUpgrade, bulletDamageUpgrade, reloadUpgrade,
      movementSpeedUpgrade;

  // A gun for this match only, in place of the stored "EquippedGun" (the command line's, or
  // a bot's pick).
  std::string gunOverride;
  // A bot's hand on the trigger; its brain sets it with targetPos, lookAt and AngleDeg.
  bool botTrigger = false;

  // Remote calls; each runs on every copy of this airplane.
  void Setup();
  void SwitchSkin(std::string skinName);
  void MuzzleFlash(int32_t id);
  void UpdateHealth(float newHealth, int32_t whoGotReduced);
  void popupDamage(float damage, glm::vec3 pos, int32_t meantFor);
  void Die(int32_t whoReceivedDamage, int32_t whoDealtDamage);
  void Elimination(int32_t eliminatedWho, int32_t howMuchScore);
  void EnableObject(int32_t obj);
  void DisableObject(int32_t obj);
  // A parachuter rescued: upgrade points and score for the owner.
  void Pickup(int32_t whoWasItMeantFor);
  // A pickup's effect by its wire code (Health 0, Nitro 1, Shield 2, Coin 3).
  void PowerupInner(int32_t a, float duration);

  // Starts the effect on the owned copy; the other copies see what it sends.
  void Powerup(PowerupType type, float duration);

  // A bullet hit this airplane on its owner's device.
  void TakeDamage(int32_t whoDealtDamage, int32_t whoReceivedDamage, float damage);
  // The game-over screen's controls.
  void Restart();
  void Leave();
  void NetworkDestroy(GameObject* photo, float sekunds);
  static std::string randomString(const std::vector<std::string>& strings);
  // The nickname of the player owning `viewNumber`, or a stand-in once that player has left.
  static std::string NicknameOf(int32_t viewNumber);
  static constexpr const char* kGoneNickname = "Somebody";

  void Calculate();
  void Move();
  glm::vec3 GetWorldPositionOnPlane(glm::vec2 screenPosition, float z) const;
  void PlayNetworkedSound(const Sound& sound, bool parent);
  void Upgrade() override;

  bool isMine() const;
  // The airplane of one of the room's bots. On the master client its copy is owned and
  // plays (damage, death, kills, score) but leaves this device's HUD, camera and screens
  // alone: those are the person's.
  bool isBot() const;
  // The copy of the person at this device.
  bool isLocalPlayer() const { return isMine() && !isBot(); }
  int32_t viewNumber() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 protected:
  void FireShot() override;
  void PlayGunSound(const Sound& sound) override;
  bool OwnsShots() const override { return isMine(); }

 private:
  bool Steering() const { return isMine() && canMove && !dead; }
  bool pressOnControl_ = false;
  void RegisterHandlers();
  void ShowDead();
  AirplaneStats Stats();
  Routine powerup(PowerupType type, float duration);
  Routine NitroPowerup(float forhowMuch);
  void Heal();
  void EndShieldPowerup();
  void EndBoost();
  void EndLifeEffects();
  Routine NetworkDestroyIE(Ref<GameObject> photo, float sekunds);
  Routine DisableObjectAfter(Ref<GameObject> go, float seconds);
  Routine GoToMenu();
  void UpdateCounters();
  void SetText(const Ref<Text>& text, const std::string& value);

  // Shield pickups running on this device; the bubble stays while any of them or a nitro does.
  int shieldPowerups_ = 0;
  // Counts the respawns that ended a life's effects: an effect routine that outlives the
  // life it began in leaves the next life's effects alone.
  int effectsLife_ = 0;
  bool wasTriggered_ = false;
  int publishedBotScore_ = -1;
};
