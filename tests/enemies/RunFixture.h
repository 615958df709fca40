#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "shared/Wave.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

// A single-player run reduced to what enemies and waves touch: a camera, the persistent
// Bootstrapper with a chosen world, the Game with its wave caption, the airplane (tag
// "Player", a trigger box) and optionally a spawner. Physics runs, so rams and bullets touch.
// The screen's top-right corner is (9.6, 5.4) in the world.
class RunFixture : public EngineTest {
 protected:
  static constexpr float kRight = 9.6f;
  static constexpr float kTop = 5.4f;

  RunFixture() {
    Settings::UseInMemory();
    engine.AddSystem(std::make_unique<PhysicsSystem>(glm::vec2(0.0f)));
    Random::InitState(1234);
    input().MoveTo(glm::vec2(Screen::width() * 0.5f, Screen::height() * 0.5f));
    engine.RegisterScene("Menu", [] {});
    enemyTemplate = engine.RegisterTemplate(Template{"TestEnemy", [](GameObject& root) {
      root.tag = "Enemy";
      root.AddComponent<Enemy>()->worth = 10;
      auto* box = root.AddComponent<BoxCollider2D>();
      box->size = glm::vec2(1.0f);
      box->isTrigger = true;
    }});
  }

  // Builds the run as a scene, so every configured field is set before anything wakes.
  // `more` adds to it (a spawner, panels) while it is built.
  void BuildRun(const std::string& world = "Overworld", std::function<void()> more = {}) {
    // "Menu" comes first, as in the game, so that finishing a world has somewhere to go.
    engine.RegisterScene("Run", [this, world, more] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
      cam->AddComponent<Camera>()->orthographicSize = kTop;
      GameObject* boot = GameObject::Create(Bootstrapper::kCopyName);
      boot->AddComponent<Bootstrapper>()->chosenWorld = world;
      GameObject* g = GameObject::Create("Game");
      game = g->AddComponent<Game>();
      game->world = world;
      game->waveText = GameObject::Create("Wave Text")->AddComponent<Text>();
      GameObject* p = GameObject::Create("Airplane");
      p->tag = "Player";
      p->transform()->SetPosition(glm::vec3(-kRight + 2.0f, 0.0f, 0.0f));
      plane = p->AddComponent<Airplane>();
      plane->x = 2.0f;
      auto* box = p->AddComponent<BoxCollider2D>();
      box->size = glm::vec2(0.7f, 1.7f);
      box->isTrigger = true;
      game->player = p->transform();
      if (more) more();
    });
    engine.LoadSceneNow("Run");
    Step();
  }

  // A wave of `count` test enemies that stay where they are made and never shoot.
  Wave MakeWave(int count, std::string name = "", bool chooseStage = false) {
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
  static Wave EndOfWorld() {
    Wave w;
    w.waveName = "end";
    w.endOfGame = true;
    return w;
  }

  // Inside BuildRun's `more`: a spawner with these waves and a one-second calm.
  EnemySpawner* AddSpawner(std::vector<Wave> waves, int startOffOnWave = 1) {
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

  // An enemy made the way the spawner makes one, counted on screen. `kind` fixes the
  // movement draw: 0 a straight flyer, 1 a chaser.
  Enemy* AddEnemy(glm::vec3 at, float health = 10.0f, int kind = 0) {
    GameObject* o = Instantiate(enemyTemplate, at);
    Enemy* e = o->GetComponent<Enemy>();
    e->health = health;
    e->moveSpeed = 0.0f;
    e->shootRate = 0.0f;
    e->random2 = static_cast<float>(kind);
    e->random3 = 0.0f;
    game->enemiesOnScreen += 1;
    return e;
  }

  // Kills the airplane and lets the controller notice, as an enemy bullet would.
  void KillPlane() {
    plane->health = 0.0f;
    Step();
  }

  const Template* enemyTemplate = nullptr;
  Game* game = nullptr;
  Airplane* plane = nullptr;
  EnemySpawner* spawner = nullptr;
};
