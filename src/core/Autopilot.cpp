/*
 * Drives a run frame by frame through the scripted pointer. Each update first checks whether the
 * run is decided, then stores what it sees in a ring of past sights and acts on an older one, so
 * the pointer trails the scene by the reaction time. `hand_` carries the smoothed pointer position
 * in world units from frame to frame. Upgrades and the stage choice are handled after steering, on
 * timers of their own. Every ending goes through `Finish`, which reports once and sets `done_`,
 * after which updates do nothing.
 */
#include "core/Autopilot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/Parachuter.h"
#include "enemies/Powerup.h"
#include "frontend/UpgradeButton.h"
#include "shared/Tags.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

const char* OutcomeName(Autopilot::Outcome o) {
  switch (o) {
    case Autopilot::Outcome::Completed: return "completed";
    case Autopilot::Outcome::Died: return "died";
    case Autopilot::Outcome::Unfinished: return "unfinished";
  }
  return "unfinished";
}

int PlayableWaves(const EnemySpawner& spawner) {
  int n = 0;
  // The end-of-world entry is not a wave to fight, so it stays out of the count.
  for (const Wave& w : spawner.waves) n += w.endOfGame ? 0 : 1;
  return n;
}

// Something is still worth reaching while it lies ahead of the airplane's nose.
bool Ahead(glm::vec3 p, glm::vec3 plane, float reach) { return p.x > plane.x - 0.2f && p.x < plane.x + reach; }

// A health pickup sets health to 100; above that it would take health away.
bool Wanted(const Powerup& p, const Airplane& plane) {
  return p.type != PowerupType::Health || plane.health < 100.0f;
}

}  // namespace

std::string Autopilot::ResultLine(const Result& r) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  // A world with no known waves never counts as being on its last one.
  bool last = r.waves > 0 && r.wave >= r.waves;
  out << "autopilot world=" << r.world << " outcome=" << OutcomeName(r.outcome) << " wave=" << r.wave
      << " waves=" << r.waves << " lastWave=" << (last ? 1 : 0)
      << " completed=" << (r.outcome == Outcome::Completed ? 1 : 0) << " seconds=" << r.seconds
      << " score=" << r.score << " upgrades=" << r.upgrades;
  return out.str();
}

void Autopilot::Start() {
  // Starting on the airplane spares the pointer a sweep in from the world origin.
  if (Airplane::instance) hand_ = Airplane::instance->transform()->position();
}

void Autopilot::Update() {
  if (done_) return;
  WatchTheRun();
  if (done_) return;
  Seen now;
  now.at = Time::time();
  // `Target` also fills `now.fire`, so aim and trigger are delayed together.
  now.target = Target(now.fire);
  seen_[seenNext_] = now;
  // The ring wraps, each frame overwriting the oldest sight once it is full.
  seenNext_ = (seenNext_ + 1) % seen_.size();
  Seen acted = Recall(now);
  Steer(acted.target, acted.fire);
  SpendPoints();
  PassStageChoice();
}

glm::vec3 Autopilot::Target(bool& fire) const {
  fire = false;
  Airplane* plane = Airplane::instance.get();
  // Without an airplane the target is the hand itself, so the pointer only wanders and is
  // released.
  if (!plane) return hand_;
  glm::vec3 at = plane->transform()->position();
  glm::vec3 cruise(at.x + 5.0f, 0.0f, 0.0f);

  // The nearest enemy that can still be shot: one behind the nose is out of reach.
  glm::vec3 enemy = cruise;
  float best = std::numeric_limits<float>::max();
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kEnemy)) {
    if (!o->activeInHierarchy() || !o->GetComponent<Enemy>()) continue;
    glm::vec3 p = o->transform()->position();
    if (p.x < at.x + 0.3f) continue;
    float d = glm::length(glm::vec2(p - at));
    if (d < best) {
      best = d;
      enemy = p;
      fire = true;
    }
  }

  // A pickup on its way in beats a shot: hold the line of its drift, nose still forward so
  // the gun keeps working on whatever is in front.
  float pickupX = std::numeric_limits<float>::max();
  float pickupY = 0.0f;
  for (const auto& object : Engine::Current().objects()) {
    GameObject* o = object.get();
    if (!o->activeInHierarchy()) continue;
    const Powerup* powerup = o->GetComponent<Powerup>();
    const Parachuter* parachuter = powerup ? nullptr : o->GetComponent<Parachuter>();
    if (!powerup && !parachuter) continue;
    if (powerup && !Wanted(*powerup, *plane)) continue;
    glm::vec3 p = o->transform()->position();
    bool held = powerup ? powerup->touchingPlayer : parachuter->touchingPlayer;
    if (!held && !Ahead(p, at, pickupReach)) continue;
    // A held pickup ranks at -1, ahead of any still drifting in while the airplane is at x = -0.8
    // or more; the others rank by x, leftmost first.
    float key = held ? -1.0f : p.x;
    if (key < pickupX) {
      pickupX = key;
      pickupY = p.y;
    }
  }
  if (pickupX != std::numeric_limits<float>::max()) {
    // `fire` keeps its value from the enemy scan. With the airplane at x = 2 and the enemy at x =
    // 4, the aim goes to x = 6, far enough out to keep the nose forward.
    return glm::vec3(std::max(enemy.x, at.x + 4.0f), pickupY, 0.0f);
  }
  return enemy;
}

Autopilot::Seen Autopilot::Recall(const Seen& now) const {
  // The newest sight at least `reaction` old. Until the first one is, the hand keeps still.
  const Seen* old = nullptr;
  for (const Seen& s : seen_) {
    // Unfilled slots have `at` = -1 and are skipped. With a reaction of 0.25 at time 10.00, sights
    // from 9.70, 9.74 and 9.77 yield the one from 9.74.
    if (s.at >= 0.0f && now.at - s.at >= reaction && (!old || s.at > old->at)) old = &s;
  }
  if (old) return *old;
  Seen still;
  still.at = now.at;
  still.target = hand_;
  return still;
}

void Autopilot::Steer(glm::vec3 target, bool fire) {
  // The hand closes on the target like a first-order lag: fast targets stay a little ahead.
  float dt = Time::deltaTime();
  // The exponential makes the pace independent of frame rate: at a lag of 0.18 a 60 Hz frame
  // closes about 9% of the gap, and 0.18 s closes about 63%. A lag of zero jumps straight there
  // and avoids the division.
  float k = aimLag > 0.0f ? 1.0f - std::exp(-dt / aimLag) : 1.0f;
  hand_ += (target - hand_) * k;
  // A slow wander of two unrelated frequencies, so it never settles into a pattern.
  float t = Time::time();
  glm::vec3 wander(std::sin(t * 1.7f) * 0.6f, std::sin(t * 2.3f + 1.0f), 0.0f);
  // The wander is added to a copy, so it never builds up in `hand_`.
  glm::vec3 aimed = hand_ + wander * aimError;
  if (!input) return;
  if (Camera* camera = Camera::main()) {
    glm::vec3 screen = camera->WorldToScreenPoint(aimed);
    input->MoveTo(glm::vec2(screen.x, screen.y));
  }
  if (fire) {
    input->Press();
  } else {
    input->Release();
  }
}

void Autopilot::SpendPoints() {
  Game* game = Game::instance.get();
  if (!game || game->upgradesLeft < 1 || Time::time() < nextUpgradeAt_) return;
  // Set before the search, so a round that finds every button full also waits.
  nextUpgradeAt_ = Time::time() + upgradeEvery;
  // Damage and staying alive first, the rest as points come.
  const std::array<UpgradeButton*, 8> order = {
      game->bulletDamage.get(), game->healthRegen.get(), game->maxHealth.get(), game->reload.get(),
      game->bulletDamage.get(), game->healthRegen.get(), game->movementSpeed.get(), game->bulletSpeed.get()};
  // One lap at most, so full or absent buttons cannot loop for ever. `upgradeTurn_` advances past
  // skipped ones too, and the next point resumes from there.
  for (size_t tries = 0; tries < order.size(); ++tries) {
    UpgradeButton* b = order[static_cast<size_t>(upgradeTurn_) % order.size()];
    upgradeTurn_ += 1;
    if (!b || b->upgradePoints >= UpgradeButton::kMaxPoints) continue;
    b->Upgrade();
    return;
  }
}

void Autopilot::PassStageChoice() {
  EnemySpawner* spawner = EnemySpawner::instance.get();
  if (!spawner || spawner->phase() != EnemySpawner::Phase::StageChoice) {
    // Clearing the mark gives each later stage choice its full wait.
    stageChoiceSince_ = -1.0f;
    return;
  }
  if (stageChoiceSince_ < 0.0f) stageChoiceSince_ = Time::time();
  if (Time::time() - stageChoiceSince_ >= stageChoiceWait && Game::instance) Game::instance->ContinueGame();
}

void Autopilot::WatchTheRun() {
  EnemySpawner* spawner = EnemySpawner::instance.get();
  if (spawner) {
    using P = EnemySpawner::Phase;
    P phase = spawner->phase();
    bool fighting = phase == P::Spawning || phase == P::Draining || phase == P::Banner || phase == P::StageChoice;
    // Indices start at 0, hence the + 1; the maximum keeps the count from falling back.
    if (fighting) waveReached_ = std::max(waveReached_, spawner->currentWaveIndex + 1);
    // Tested before death, so a world finished in the same frame as a fatal hit counts as
    // completed.
    if (spawner->endOfGame) {
      Finish(Outcome::Completed);
      return;
    }
  }
  Game* game = Game::instance.get();
  Airplane* plane = Airplane::instance.get();
  if ((game && game->dead) || (plane && plane->health < 1.0f)) Finish(Outcome::Died);
}

void Autopilot::Finish(Outcome outcome) {
  if (done_) return;
  done_ = true;
  Result r;
  r.outcome = outcome;
  if (Bootstrapper::instance) r.world = Bootstrapper::instance->chosenWorld;
  if (EnemySpawner* spawner = EnemySpawner::instance.get()) {
    r.waves = PlayableWaves(*spawner);
    // The index can run onto the end-of-world entry: 12 reached with 11 playable waves reports 11.
    r.wave = outcome == Outcome::Completed ? r.waves : std::min(waveReached_, r.waves);
  }
  r.seconds = Time::time();
  if (Game* game = Game::instance.get()) {
    r.score = game->score;
    r.upgrades = game->currentUpgrades;
  }
  if (input) input->Release();
  std::string line = ResultLine(r);
  if (report) {
    report(line);
  } else {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  if (quitWhenDone) Application::Quit();
}

// Does nothing if the run has already been reported.
void Autopilot::OnApplicationQuit() { Finish(Outcome::Unfinished); }
