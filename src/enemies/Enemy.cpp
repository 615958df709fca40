#include "enemies/Enemy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void Enemy::TakeDamage(float damage, bool /*touched*/) {
  health -= damage;
  if (health <= 0.0f) Destroy(gameObject());
}
