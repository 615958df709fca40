#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Transform;
struct Template;

// Brings random pickups from its pool after a start delay, at random whole-second intervals
// around `timeBetweenSpawns`. Online only the room's master client creates them, over the
// network at one of the spawn points, so every player sees the same pickups; the others stay
// ready and take over the moment they become master. Offline it copies them one unit beyond
// the right edge of the screen.
//
// A new master keeps the room's pace: every device notes when the last pickup appeared, and
// the one that takes over places its first when the next is due from then, not at once, so
// that a hand-over neither skips a pickup nor brings two in a row.
class Spawner : public Component {
 public:
  // The scene's spawner, which hears of every online pickup that appears on this device.
  static inline Ref<Spawner> instance;

  std::vector<const Template*> objects;  // drawn uniformly; online, by their catalogue names
  std::vector<Ref<Transform>> spawnPoints;
  // Whole seconds; the waits are drawn from [t - 3, t + 3). Below 3 a wait may be zero and a
  // master would create one pickup a frame, so the data keeps it at 3 or more.
  int timeBetweenSpawns = 10;
  bool canSpawn = false;
  glm::vec3 screenBounds{0.0f};  // computed only without spawn points
  float startDelay = 5.0f;
  // Pause while the player holds more upgrades than it may: no pickups it could not use.
  bool stopSpawning = false;
  bool multiplayer = false;

  Routine del();
  Routine spawnPowerup();
  // An online pickup appeared here (placed by this device or by the master).
  void PickupPlaced(GameObject& pickup);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The wait after a pickup: a whole number of seconds in [t - 3, t + 3).
  float NextWait() const;
  float Now() const;
  bool UpgradesFull() const;
  void SpawnOnline();
  void SpawnOffline();
  void ClearPoint(glm::vec3 point);

  // Online: when the next pickup is due by the room's last one; none seen yet, at once.
  float dueAt_ = 0.0f;
  // Online: the pickups on this screen, so that a new one never lands on an old one.
  std::vector<Ref<GameObject>> live_;
};
