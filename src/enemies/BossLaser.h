#pragma once

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Airplane;
class Transform;

// A boss's beam. It hurts the airplane the way an enemy bullet does, but it is not used up
// by a contact: it hurts again every `hitInterval` while the airplane stays in it, and it
// ignores the bounds it reaches across. It warms up thin and harmless first, so a player
// sees where it will burn.
class BossLaser : public Component {
 public:
  float damage = 5.0f;
  float hitInterval = 0.5f;
  float warmUp = 0.3f;
  Sound shieldImpact;
  // The picture, drawn at `beamWidth` once armed and a third of it while warming up.
  Ref<Transform> beam;
  float beamWidth = 1.0f;

  bool armed() const;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Burn();

  Ref<Airplane> touching_;
  double bornAt_ = 0.0;
  double nextHitAt_ = 0.0;
};
