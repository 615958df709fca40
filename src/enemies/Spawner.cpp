#include "enemies/Spawner.h"

#include "core/Game.h"
#include "online/MultiplayerPlayer.h"
#include "shared/ScreenBounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"

namespace {

// The spread of the wait on either side of timeBetweenSpawns, in whole seconds.
constexpr int kSpread = 3;

template <class Counts>
bool OverTheCap(const Counts* c) {
  // Strictly above: at exactly the maximum pickups still come, and parachuters remove
  // themselves.
  return c && c->upgradesLeft + c->currentUpgrades > c->maxUpgrades;
}

}  // namespace

void Spawner::Awake() { instance = this; }

void Spawner::OnDestroy() {
  if (instance == this) instance.reset();
}

void Spawner::PickupPlaced(GameObject& pickup) {
  dueAt_ = Now() + NextWait();
  std::erase_if(live_, [](const Ref<GameObject>& o) { return !o; });
  live_.emplace_back(&pickup);
}

// An untaken pickup still standing where the next one goes gives way to it. Besides sparing
// two pickups on one spot, this keeps the room's pickups to one a point whatever their
// lifetimes say: a device that joined late counts a pickup's age from its join, and a room
// whose masters come and go faster than that would otherwise keep the oldest ones for ever.
void Spawner::ClearPoint(glm::vec3 point) {
  NetworkService* service = NetworkService::Find();
  for (const Ref<GameObject>& o : live_) {
    if (!o || o->destroying() || glm::distance(o->transform()->position(), point) > 0.01f) continue;
    if (const auto* view = o->GetComponent<NetworkView>(); view && view->isMine()) service->Destroy(o.get());
  }
}

void Spawner::Start() {
  if (spawnPoints.empty()) {
    if (auto corner = ScreenTopRight()) screenBounds = glm::vec3(*corner, 0.0f);
  }
  StartRoutine(del());
}

// Online the room's pace is kept on the real clock: an ad on the master's screen holds its
// game, but not the room.
float Spawner::Now() const { return multiplayer ? Time::unscaledTime() : Time::time(); }

Routine Spawner::del() {
  canSpawn = false;
  if (multiplayer) {
    float until = Now() + startDelay;
    co_await WaitUntil([this, until] { return Now() >= until; });
  } else {
    co_await Wait(startDelay);
  }
  canSpawn = true;
}

void Spawner::Update() {
  if (canSpawn) StartRoutine(spawnPowerup());
}

float Spawner::NextWait() const {
  return static_cast<float>(Random::Range(timeBetweenSpawns - kSpread, timeBetweenSpawns + kSpread));
}

bool Spawner::UpgradesFull() const {
  if (!stopSpawning) return false;
  // With no local airplane (between lives, or before the first) nothing caps the room.
  if (multiplayer) return OverTheCap(MultiplayerPlayer::instance.get());
  return OverTheCap(Game::instance.get());
}

Routine Spawner::spawnPowerup() {
  if (multiplayer) {
    // Not the master: stay ready, so that this device goes on the moment it becomes one.
    NetworkService* service = NetworkService::Find();
    if (!service || !service->isMasterClient()) co_return;
  }
  if (UpgradesFull()) co_return;
  if (!multiplayer) {
    canSpawn = false;
    SpawnOffline();
    co_await Wait(NextWait());
    canSpawn = true;
    co_return;
  }
  // A master that just took over waits for the pickup its predecessor had due.
  if (Now() < dueAt_) co_return;
  canSpawn = false;
  SpawnOnline();
  dueAt_ = Now() + NextWait();
  co_await WaitUntil([this] { return Now() >= dueAt_; });
  canSpawn = true;
}

void Spawner::SpawnOnline() {
  // An empty pool or no spawn points leaves the spawner idle rather than drawing from nothing.
  if (objects.empty() || spawnPoints.empty()) return;
  const Template* chosen = objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))];
  const Ref<Transform>& at = spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))];
  if (!chosen || !at) return;
  ClearPoint(at->position());
  GameObject* placed = NetworkService::Find()->Instantiate(chosen->name, at->position(), Mathf::Identity());
  // One line a pickup: how a room's pace is read from its players' logs.
  if (placed) Log::Info("placed pickup " + chosen->name);
}

void Spawner::SpawnOffline() {
  if (objects.empty()) return;
  const Template* chosen = objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))];
  float y = Random::Range(-screenBounds.y, screenBounds.y);
  Instantiate(chosen, glm::vec3(screenBounds.x + 1.0f, y, 0.0f), Mathf::Identity());
}
