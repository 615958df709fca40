#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// An enemy aircraft of a single-player run.
class Enemy : public Component {
 public:
  float health = 10.0f;
  float moveSpeed = 5.0f;
  float shootRate = 0.0f;

  void TakeDamage(float damage, bool touched);
};
