/*
 * Builds a whole run in code for gameplay tests: camera, sound pool, game, airplane with its guns,
 * and HUD. The constructor registers scenes and templates; BuildRun stores the world and the
 * test's own setup, then loads the "Run" scene, whose builder fills the pointers tests use. Those
 * pointers are therefore good only after BuildRun and are replaced by the next one. Helpers then
 * work the input, add waves or enemies, and look at what is playing.
 */
#include "support/RunTest.h"

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Bullet.h"
#include "core/Game.h"
#include "core/PlayerHealth.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "frontend/UpgradeButton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/settings/Settings.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The added 0.5 rounds the sample count to the nearest whole number instead of cutting it down.
// The samples hold a steady 0.1 rather than silence.
std::shared_ptr<AudioClip> Tone(float seconds, std::string name) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(AudioClip::kFrequency) + 0.5f), 0.1f);
  return AudioClip::FromSamples(std::move(name), samples, 1, AudioClip::kFrequency);
}

// Makes one new clip per length, so {0.3, 0.3} gives two clips, "clip0" and "clip1". Names start
// again at "clip0" on each call, so tell clips apart by pointer and not by name.
Sound SoundOf(std::initializer_list<float> lengths, float volume) {
  Sound s;
  int i = 0;
  for (float length : lengths) s.sounds.push_back(Tone(length, "clip" + std::to_string(i++)));
  s.volume = volume;
  return s;
}

// Gives each trigger a state of the same name, so {"Enter", "Exit"} makes the states Idle, Enter
// and Exit, and the state reached names the trigger that fired.
Animator* AddTriggerWatcher(GameObject* on, std::initializer_list<const char*> triggers) {
  auto controller = std::make_shared<AnimatorController>();
  controller->State("Idle", nullptr);
  for (const char* t : triggers) {
    controller->Trigger(t);
    controller->State(t, nullptr);
    controller->OnTrigger("", t, t);
  }
  auto* animator = on->AddComponent<Animator>();
  animator->controller = controller;
  return animator;
}

int SoundPool::busy() const {
  int n = 0;
  for (SoundPlayer* p : players) n += p->isPlaying ? 1 : 0;
  return n;
}

// Each player sits under a home of its own, one unit apart along x: with the manager at the
// origin, home 3 is at (3, 0, 0). The distinct places let a test tell whether a player is back at
// its own home. `players` and `homes` share the same index.
SoundPool BuildSoundPool(int size, glm::vec3 at) {
  SoundPool pool;
  GameObject* managerObject = GameObject::Create("AudioManager");
  managerObject->transform()->SetPosition(at);
  pool.manager = managerObject->AddComponent<AudioManager>();
  for (int i = 0; i < size; ++i) {
    GameObject* home = GameObject::Create("Home " + std::to_string(i), managerObject->transform());
    home->transform()->SetLocalPosition(glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
    GameObject* o = GameObject::Create("Player " + std::to_string(i), home->transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* player = o->AddComponent<SoundPlayer>();
    player->sound = source;
    player->parent = home->transform();
    pool.manager->list.push_back(player);
    pool.players.push_back(player);
    pool.homes.push_back(home->transform());
  }
  return pool;
}

RunTest::RunTest() {
  // Settings and the gun override are shared by the whole process, so both are reset before
  // anything can read what an earlier test left.
  Settings::UseInMemory();
  Airplane::gunOverride.clear();
  engine.AddSystem(std::make_unique<PhysicsSystem>(glm::vec2(0.0f)));
  audio = AudioSystem::Install(engine, AudioSystem::Output::Null);
  // A fixed seed makes the random draws repeat from run to run.
  Random::InitState(1234);
  engine.RegisterScene("Menu", [] {});
  // Building happens inside the scene's builder, so every load of "Run" builds it afresh from the
  // stored world and setup.
  engine.RegisterScene("Run", [this] { BuildScene(); });
  shotsMade = 0;
  // The lambda captures nothing, so `shotsMade` is shared by all fixtures; that is why it is
  // zeroed in the constructor and again in Load.
  shotTemplate = engine.RegisterTemplate(Template{"Shot", [](GameObject& root) {
    ++shotsMade;
    root.AddComponent<Bullet>();
  }});
  burstTemplate = engine.RegisterTemplate(Template{"Burst", [](GameObject&) {}});
  deathTemplate = engine.RegisterTemplate(Template{"Death", [](GameObject&) {}});
  bootstrapperTemplate = engine.RegisterTemplate(
      Template{Bootstrapper::kTemplateName, [](GameObject& root) { root.AddComponent<Bootstrapper>(); }});
  enemyTemplate = engine.RegisterTemplate(Template{"TestEnemy", [](GameObject& root) {
    root.tag = "Enemy";
    root.AddComponent<Enemy>()->worth = 10;
    auto* box = root.AddComponent<BoxCollider2D>();
    box->size = glm::vec2(1.0f);
    box->isTrigger = true;
  }});
}

namespace {

// The slider goes on the button's own object, so each upgrade is a single object in the scene.
UpgradeButton* MakeUpgradeButton(const char* name, float influence) {
  GameObject* o = GameObject::Create(name);
  auto* button = o->AddComponent<UpgradeButton>();
  button->influence = influence;
  button->slider = o->AddComponent<Slider>();
  return button;
}

Text* MakeText(const char* name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<Text>();
}

}  // namespace

// Clears the world left by an earlier BuildRun, which would otherwise be chosen again.
void RunTest::BuildRun(const std::function<void()>& configure) {
  world_.clear();
  Load(configure);
}

void RunTest::BuildRun(const std::string& world, const std::function<void()>& configure) {
  world_ = world;
  Load(configure);
}

// Everything is reset before the scene loads, because loading runs `configure`. Clearing `spawner`
// afterwards, for example, would lose the one `configure` had just added. One frame has already
// run when this returns.
void RunTest::Load(const std::function<void()>& configure) {
  configure_ = configure;
  spawner = nullptr;
  // The time scale outlives a scene, so a run that slowed or stopped time would carry over into
  // this one.
  Time::SetTimeScale(1.0f);
  shotsMade = 0;
  input().Release();
  input().MoveTo(glm::vec2(960.0f, 540.0f));  // the centre of the screen
  engine.LoadSceneNow("Run");
  Step();
}

void RunTest::BuildScene() {
  {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;  // 1920 × 1080 at 100 pixels a unit: corners at ±9.6, ±5.4
    shaker = camObject->AddComponent<CameraShaker>();

    pool = BuildSoundPool(16);

    // Only a run with a named world gets a Bootstrapper object carrying the choice; otherwise the
    // game has just the template and plays "Overworld".
    if (!world_.empty()) {
      GameObject* boot = GameObject::Create(Bootstrapper::kCopyName);
      boot->AddComponent<Bootstrapper>()->chosenWorld = world_;
    }
    GameObject* gameObject = GameObject::Create("Game");
    game = gameObject->AddComponent<Game>();
    game->world = world_.empty() ? "Overworld" : world_;
    game->waveText = GameObject::Create("Wave Text")->AddComponent<Text>();
    game->bootstrappEER = bootstrapperTemplate;
    game->cam = shaker;
    game->playerDeath = deathTemplate;
    game->playerDeathSound = SoundOf({0.5f});
    gameOver = GameObject::Create("Game Over");
    game->gameOverGO = gameOver;
    game->healthRegen = MakeUpgradeButton("Health Regen", 0.5f);
    game->maxHealth = MakeUpgradeButton("Max Health", 10.0f);
    game->bulletSpeed = MakeUpgradeButton("Bullet Speed", 2.0f);
    game->bulletDamage = MakeUpgradeButton("Bullet Damage", 2.5f);
    // The only negative influence: this upgrade lowers its value where the others raise theirs.
    game->reload = MakeUpgradeButton("Reload", -0.02f);
    game->movementSpeed = MakeUpgradeButton("Move Speed", 1.0f);

    GameObject* planeObject = GameObject::Create("Airplane");
    planeObject->tag = "Player";
    planeObject->transform()->SetPosition(glm::vec3(-kRight + 2.0f, 0.0f, 0.0f));
    plane = planeObject->AddComponent<Airplane>();
    auto* box = planeObject->AddComponent<BoxCollider2D>();
    box->size = glm::vec2(0.7f, 1.7f);
    box->isTrigger = true;
    // The airplane's up axis points from the pointer back at it; the muzzle is turned so that
    // its right axis points at the pointer.
    GameObject* muzzle = GameObject::Create("FirePoint", planeObject->transform());
    // Turned by -90 degrees, the muzzle's right axis (1, 0) becomes (0, -1), the airplane's down,
    // which is the side facing the pointer.
    muzzle->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
    plane->firePoint = muzzle->transform();
    plane->x = 2.0f;
    plane->defaultMoveSpeed = 6.0f;
    plane->defaultBulletSpeed = 15.0f;
    plane->maxAngleUp = 0.9f;
    plane->maxAngleDown = 0.5f;
    plane->maxStreakTimer = 2.0f;
    plane->damageShake.magnitude = 1.0f;
    plane->damageShake.fadeOutTime = 0.3f;
    plane->healthGain = SoundOf({0.4f});
    plane->streakElim = SoundOf({0.3f, 0.3f, 0.3f, 0.3f});
    plane->streakEnd = SoundOf({0.25f});

    Gun pistol;
    pistol.name = "Pistol";
    pistol.shootRate = 0.3f;
    pistol.damage = 10.0f;
    pistol.bullet = shotTemplate;
    pistol.shootBackForce = 1.0f;
    pistol.gunShot = SoundOf({0.05f});
    pistol.shotEffect.magnitude = 0.5f;
    pistol.shotEffect.fadeOutTime = 0.1f;
    // A copy of the finished pistol: the bullet template, shot sound and shake carry over unless
    // set again below. Set shared values on the pistol above this line. The guns also share one
    // shot clip, so Playing cannot tell which of them fired.
    Gun minigun = pistol;
    minigun.name = "Minigun";
    minigun.shootRate = 0.1f;
    minigun.damage = 4.0f;
    minigun.miniGunStyle = true;
    minigun.maxShots = 30.0f;
    minigun.reloadMultiplier = 10.0f;
    minigun.shootBackForce = 0.2f;
    minigun.windUp = SoundOf({1.0f});
    minigun.windDown = SoundOf({1.4f});
    // Copied from the pistol and not the minigun, so none of the wind-up settings come along.
    Gun cannon = pistol;
    cannon.name = "Cannon";
    cannon.shootRate = 1.1f;
    cannon.damage = 60.0f;
    plane->pistol = pistol;
    plane->miniGun = minigun;
    plane->cannon = cannon;
    plane->configuredGun = pistol;
    game->player = planeObject->transform();

    GameObject* hud = GameObject::Create("HUD");
    // The airplane and the health bar are given this same slider, so both work on one value.
    healthSlider = GameObject::Create("Health", hud->transform())->AddComponent<Slider>();
    plane->healthSlider = healthSlider;
    healthBar = GameObject::Create("Health Bar", hud->transform())->AddComponent<PlayerHealth>();
    healthBar->playerSlider = healthSlider;
    healthBar->fill = GameObject::Create("Fill", hud->transform())->AddComponent<Image>();
    healthBar->healthLoose = burstTemplate;
    healthBar->sliderParent = healthSlider->transform();

    GameObject* streak = GameObject::Create("Streak", hud->transform());
    // Watchers stand in for the real animations: a test needs only to see which trigger was fired.
    streakAnimator = AddTriggerWatcher(streak, {"Enter", "Exit"});
    plane->streakAnimator = streakAnimator;
    eliminationText = MakeText("Count", streak->transform());
    coinAmountText = MakeText("Coins", streak->transform());
    comboText = MakeText("Combo", streak->transform());
    plane->eliminationAmountText = eliminationText;
    plane->coinAmountText = coinAmountText;
    plane->comboText = comboText;
    plane->timeAmountSlider = GameObject::Create("Streak Time", streak->transform())->AddComponent<Slider>();
    game->enemyElimStreak = streak;
    bloodAnimator = AddTriggerWatcher(GameObject::Create("Hurt", hud->transform()), {"Hurt"});
    plane->bloodAnimator = bloodAnimator;
    elimAnimator = AddTriggerWatcher(GameObject::Create("Elimination", hud->transform()), {"Flash"});
    plane->enemyElim = elimAnimator;
    GameObject* heal = GameObject::Create("Heal", planeObject->transform());
    plane->healEffect = heal;
    plane->shield = GameObject::Create("Shield", planeObject->transform());

    // Runs last, when every object and pointer above exists, so a test can change any of them
    // before the first frame.
    if (configure_) configure_();
  }
}

// The press stays down after the frames have run, until LetGo or the next Load.
void RunTest::Hold(int frames) {
  input().Press();
  Step(frames);
}

void RunTest::LetGo(int frames) {
  input().Release();
  Step(frames);
}

// Compares clips by identity, so two clips of equal length are not confused. A null clip gives
// false even if a player has none set. Only the pool's players are searched.
bool RunTest::Playing(const std::shared_ptr<AudioClip>& clip) const {
  for (SoundPlayer* p : pool.players) {
    if (clip && p->isPlaying && p->sound && p->sound->clip == clip) return true;
  }
  return false;
}

// One playing clip is enough: any of the four in `streakElim` counts. A sound with no clips gives
// false.
bool RunTest::Playing(const Sound& sound) const {
  for (const auto& clip : sound.sounds) {
    if (Playing(clip)) return true;
  }
  return false;
}

int RunTest::Count(std::string_view name) {
  int n = 0;
  for (const auto& o : Engine::Current().objects()) {
    // Objects already marked for destruction can still be in the list, so they are left out.
    if (o->name == name && !o->destroying()) ++n;
  }
  return n;
}

// Makes enemies with no speed and a zero shoot rate, so they stay where they spawn. It needs only
// the template from the constructor, so waves can be made before BuildRun.
Wave RunTest::MakeWave(int count, std::string name, bool chooseStage) const {
  Wave w;
  w.waveName = std::move(name);
  w.enemies = {enemyTemplate};
  w.enemyCount = count;
  w.enemySpeed = 0.0f;
  w.health = 10;
  w.timeBetweenSpawns = 0.1f;
  w.shootRate = 0.0f;
  w.chooseStage = chooseStage;
  return w;
}

// Holds no enemies; the flag alone marks it as the end.
Wave RunTest::EndOfWorld() {
  Wave w;
  w.waveName = "end";
  w.endOfGame = true;
  return w;
}

// Needs the airplane, so call it from `configure` or after BuildRun. Load forgets the spawner, so
// each new run that wants one must add it again.
EnemySpawner* RunTest::AddSpawner(std::vector<Wave> waves, int startOffOnWave) {
  GameObject* o = GameObject::Create("Spawner");
  spawner = o->AddComponent<EnemySpawner>();
  spawner->waves = std::move(waves);
  spawner->startOffOnWave = startOffOnWave;
  spawner->timeBetweenWaves = 1.0f;
  spawner->player = plane->transform();
  spawner->waveComplete = GameObject::Create("Banner");
  spawner->ChoosenStage = GameObject::Create("Stage Choice");
  spawner->completedGame = GameObject::Create("World Complete");
  return spawner;
}

// Places an enemy without a spawner. `kind` goes into `random2` and `random3` is set to 0, so
// neither is left to chance.
Enemy* RunTest::AddEnemy(glm::vec3 at, float health, int kind) {
  GameObject* o = Instantiate(enemyTemplate, at);
  Enemy* e = o->GetComponent<Enemy>();
  e->health = health;
  e->moveSpeed = 0.0f;
  e->shootRate = 0.0f;
  e->random2 = static_cast<float>(kind);
  e->random3 = 0.0f;
  // No spawner counts this enemy, so it is added to the game's total by hand; two calls raise it
  // by 2.
  game->enemiesOnScreen += 1;
  return e;
}

// Sets health directly, with no hit involved, and leaves it to the stepped frame to act on it.
void RunTest::KillPlane() {
  plane->health = 0.0f;
  Step();
}
