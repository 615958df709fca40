#pragma once

#include "platform/engine/Component.h"

// Ends an online pickup nobody took. The arena has no edge a hovering pickup drifts into, so
// without it a long-lived room would fill up with pickups, each kept for every later joiner.
// The owning device (the master client, or whoever took its place) removes it from every
// device; the others wait for that removal, so all screens lose it together. Outside a room
// the copy removes itself.
class PickupLifetime : public Component {
 public:
  float seconds = 20.0f;

  void Awake() override;
  void Update() override;

 private:
  float age_ = 0.0f;
};
