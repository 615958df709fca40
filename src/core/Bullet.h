#pragma once

#include <cstdint>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NetworkView;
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
  // Online: the shooter's view and the last player this bullet hurt.
  Ref<NetworkView> owner;
  Ref<NetworkView> didDamageTo;

  // Every copy of a bullet, online or not, ends after this long: one that never meets the
  // bounds would otherwise fly for ever, and online its creation would stay buffered in
  // the room for every late joiner.
  static constexpr float kLifetime = 5.0f;

  // Remote call "SetOwner": who fired this bullet and how much it hurts.
  void SetOwner(int32_t ownerString, float DDamage);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void HitOnline(GameObject& hit);
};
