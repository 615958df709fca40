#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/net/client/SnapshotInterpolator.h"
#include "platform/net/wire/WireMessages.h"

// Keeps an object's copies where its owner has it. On the owner's device it sends the world
// position and rotation (and, when the object has a 2D body, its velocity) at most
// `sendRate` times a second, and only when the copies would otherwise go wrong: when the
// object moved away from where the last update predicts, turned, or changed velocity. Each
// change is repeated in the next updates because the position channel may lose one. Other
// devices interpolate what they receive (SnapshotInterpolator), placed by the owner's clock
// that each update carries. Needs a NetworkView on the same object.
class NetworkPositionSync : public Component {
 public:
  float sendRate = 20.0f;
  float positionTolerance = 0.01f;  // units
  float angleTolerance = 0.5f;      // degrees
  float interpolationDelay = 0.1f;  // least seconds remote copies run behind; a jittery link adds more
  // A move longer than this between two updates (a respawn) is shown as a cut; 0: none is.
  float teleportDistance = 0.0f;
  // The velocity of the object's 2D body; content sets it when the object has one.
  std::function<glm::vec2()> velocitySource;

  void Awake() override;
  // Remote copies move here, before other components' frame code reads them.
  void Update() override;
  // The owner sends here, after this frame's movement.
  void LateUpdate() override;

  // From the service: an update for this (remote) copy.
  void Receive(const wire::PositionEntry& entry, double now);
  // Another device speaks for the object from now on (a bot's airplane after a master
  // hand-over): its updates run on another clock, and a new owner sends at once.
  void OwnerChanged();

 private:
  bool Owned() const;
  void SendIfDue();

  SnapshotInterpolator interpolator_;
  double sendClock_ = 0.0;
  bool sentOnce_ = false;
  int repeatsLeft_ = 0;
  wire::PositionEntry lastSent_;
  double lastSentAt_ = 0.0;
  // The owner's clock, unwrapped from the 16-bit stamps of its updates.
  bool stamped_ = false;
  uint16_t lastStamp_ = 0;
  double ownerClock_ = 0.0;
};
