#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "shared/Sound.h"
#include "shared/Wave.h"
#include "support/EngineTest.h"

class Animator;
class AudioClip;
class AudioManager;
class AudioSystem;
class Camera;
class CameraShaker;
class Enemy;
class EnemySpawner;
class Game;
class GameObject;
class Airplane;
class PlayerHealth;
class Slider;
class SoundPlayer;
class Text;
class Transform;
struct Template;

// A clip of exactly `seconds` of quiet tone.
std::shared_ptr<AudioClip> Tone(float seconds, std::string name = "tone");
// A record with one clip per length, played flat at `volume`.
Sound SoundOf(std::initializer_list<float> lengths, float volume = 1.0f);

// An animator that goes to the state named after each trigger it receives (from any state),
// so a test reads the last trigger as currentStateName(); "Idle" before any.
Animator* AddTriggerWatcher(GameObject* on, std::initializer_list<const char*> triggers);

// An audio manager with `size` players, each on its own object under a home of its own.
struct SoundPool {
  AudioManager* manager = nullptr;
  std::vector<SoundPlayer*> players;
  std::vector<Transform*> homes;

  int busy() const;
};
SoundPool BuildSoundPool(int size, glm::vec3 at = glm::vec3(0.0f));

// Headless engine with physics (no gravity), the null audio output, an in-memory store and a
// seeded random generator, and a run built as one scene: the main camera (with its shaker),
// the controller with its wave caption, the airplane (tag "Player", a trigger box, three
// guns), the upgrade buttons, the health bar, the kill-streak widgets and a pool of sound
// players. "Menu" is registered first, as in the game, so that leaving the run has
// somewhere to go. The screen's top-right corner is (kRight, kTop) in the world.
class RunTest : public EngineTest {
 protected:
  static constexpr float kRight = 9.6f;
  static constexpr float kTop = 5.4f;

  RunTest();

  // Builds the run as a scene so that every Awake sees the configured fields. `configure`
  // runs inside the build after the defaults are set, to change them or add to the scene (a
  // spawner, panels). One frame then runs, so every Start has happened when this returns.
  // Started alone, the run makes its own Bootstrapper for the Game's world.
  void BuildRun(const std::function<void()>& configure = {});
  // The run as the menu leaves it: a Bootstrapper that carries `world` is already there.
  void BuildRun(const std::string& world, const std::function<void()>& configure = {});
  // Holds or lets go of the primary pointer for `frames` frames.
  void Hold(int frames);
  void LetGo(int frames);
  // Objects with this name that are not being destroyed.
  static int Count(std::string_view name);
  // Bullets fired since the run was built.
  static int Shots() { return shotsMade; }
  // Whether a player of the pool is lent to one of this record's clips.
  bool Playing(const Sound& sound) const;
  bool Playing(const std::shared_ptr<AudioClip>& clip) const;

  // A wave of `count` test enemies that stay where they are made and never shoot.
  Wave MakeWave(int count, std::string name = "", bool chooseStage = false) const;
  static Wave EndOfWorld();
  // Inside BuildRun's `configure`: a spawner with these waves and a one-second calm.
  EnemySpawner* AddSpawner(std::vector<Wave> waves, int startOffOnWave = 1);
  // An enemy made the way the spawner makes one, counted on screen. `kind` fixes the
  // movement draw: 0 a straight flyer, 1 a chaser.
  Enemy* AddEnemy(glm::vec3 at, float health = 10.0f, int kind = 0);
  // Kills the airplane and lets the controller notice, as an enemy bullet would.
  void KillPlane();

  static inline int shotsMade = 0;

  AudioSystem* audio = nullptr;
  const Template* shotTemplate = nullptr;
  const Template* burstTemplate = nullptr;
  const Template* deathTemplate = nullptr;
  const Template* bootstrapperTemplate = nullptr;
  // Tag "Enemy", worth 10, a one-unit trigger box.
  const Template* enemyTemplate = nullptr;

  Camera* camera = nullptr;
  CameraShaker* shaker = nullptr;
  Game* game = nullptr;
  GameObject* gameOver = nullptr;
  Airplane* plane = nullptr;
  PlayerHealth* healthBar = nullptr;
  Slider* healthSlider = nullptr;
  Animator* streakAnimator = nullptr;
  Animator* bloodAnimator = nullptr;
  Animator* elimAnimator = nullptr;
  Text* eliminationText = nullptr;
  Text* coinAmountText = nullptr;
  Text* comboText = nullptr;
  EnemySpawner* spawner = nullptr;
  SoundPool pool;

 private:
  void Load(const std::function<void()>& configure);
  void BuildScene();
  std::function<void()> configure_;
  std::string world_;
};
