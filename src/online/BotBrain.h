#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class MultiplayerPlayer;

// The pilot of a bot's airplane, on the device that flies it (the room's master client). It
// plays the way a person would with a pointer: it sees the others as they were a reaction
// time ago, picks the nearest airplane in reach, points at where that one is heading (a little
// ahead of it) with an unsteady hand, fires when roughly on target, turns off when it is about
// to ram, drifts to a pickup close by, and after dying waits a moment and plays again. Its
// pointer is the airplane's move target and aim, as the pointer is a person's.
class BotBrain : public Component {
 public:
  Ref<MultiplayerPlayer> plane;

  // What it sees lags the world by this long: about a person's reaction time.
  float reactionSeconds = 0.25f;
  // The aim wanders up to this far off the point it means, re-drawn every `spreadSeconds`.
  float aimSpreadDegrees = 6.0f;
  float spreadSeconds = 0.4f;
  // How much of a target's motion it aims ahead of it (1: all the way to where a bullet
  // would meet it), and how fast it takes its bullets to fly.
  float leadFraction = 0.5f;
  float bulletTravelSpeed = 25.0f;
  // It fires when the nose is within this angle of its aim, at targets within this range.
  float aimDegrees = 20.0f;
  float fireRange = 18.0f;
  // Beyond this, an airplane is not worth chasing.
  float sightRange = 40.0f;
  // The distance it holds from its target; much closer and it turns away to come round again.
  float standOff = 5.0f;
  // A pickup nearer than this draws it away from a fight.
  float pickupRange = 8.0f;
  // Dead, it waits this long before it plays again.
  float respawnSeconds = 3.0f;
  // It looks around for a new target this often.
  float retargetSeconds = 0.5f;
  // An airplane that has just come back to life is left alone this long, so that nobody
  // dies again before they have found the pointer.
  float spawnGraceSeconds = 2.0f;

  void Update() override;

  // Where the brain last put its pointer, and whether it held fire (for tests and tools).
  glm::vec3 pointer() const { return pointer_; }
  bool firing() const { return firing_; }
  MultiplayerPlayer* target() const;

 private:
  struct Seen {
    double time = 0.0;
    glm::vec3 position{0.0f};
  };

  void Retarget(double now);
  // Whether `other` came back to life less than the grace ago, as this brain saw it.
  bool InGrace(MultiplayerPlayer& other, bool alive, double now);
  GameObject* NearestPickup() const;
  glm::vec3 DelayedAim(double now, const glm::vec3& here);
  void Steer(const glm::vec3& pointAt, bool fire);
  void Wander(double now, const glm::vec3& here);
  void WhileDead(double now);

  Ref<MultiplayerPlayer> target_;
  Ref<GameObject> pickup_;
  std::deque<Seen> seen_;  // the target's positions over the last reaction time and a bit
  struct Life {
    Ref<MultiplayerPlayer> plane;
    bool down = false;
    double since = -1.0;  // when it was seen come back; below 0, not since this brain looked
  };
  std::vector<Life> lives_;
  bool looked_ = false;
  double nextRetarget_ = 0.0;
  double nextSpread_ = 0.0;
  float spread_ = 0.0f;
  double diedAt_ = -1.0;
  glm::vec3 wanderGoal_{0.0f};
  double nextWander_ = 0.0;
  bool retreating_ = false;
  bool refilling_ = false;
  bool firing_ = false;
  glm::vec3 pointer_{0.0f};
};
