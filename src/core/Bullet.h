#pragma once

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

struct Template;

// A shot of either side: it deals damage on contact and bursts at the bounds.
class Bullet : public Component {
 public:
  float damage = 10.0f;
  bool enemyBullet = false;
  Sound shieldImpact;
  bool multiplayer = false;
  Sound hitEffectSFX;
  const Template* hitEffect = nullptr;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
