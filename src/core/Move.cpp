/*
 * Moves the object by its speed each frame, then tests whether it has passed the removal limit.
 * The speed comes from the current wave, the game or, for downward movers and scenes without a
 * spawner, the multiplier alone.
 */
#include "core/Move.h"

#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "shared/ScreenBounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

void Move::Start() {
  // Zero means no limit was configured, so the screen's left edge is used.
  if (moveDown || deleteAfter != 0.0f) return;
  if (auto corner = ScreenTopRight()) deleteAfter = -corner->x;
}

void Move::Update() {
  EnemySpawner* spawner = EnemySpawner::instance.get();
  if (moveDown || !spawner) {
    speed = multiplier;
  } else {
    float source = enemySpeed ? spawner->currentWave.enemySpeed : (Game::instance ? Game::instance->speed : 0.0f);
    if (speed != source) speed = source * multiplier;
  }
  glm::vec3 p = transform()->position();
  float step = speed * Time::deltaTime();
  if (moveDown) {
    p.y -= step;
  } else {
    p.x -= step;
  }
  transform()->SetPosition(p);
  float moved = moveDown ? p.y : p.x;
  // With deleteAfter -10 and destroyOffset -1 the object goes once below -9. A trigger name turns
  // this test off and leaves removal to OnTriggerEnter2D.
  if (triggerName.empty() && moved < deleteAfter - destroyOffset) Destroy(gameObject());
}

void Move::OnTriggerEnter2D(Collider2D& other) {
  if (!triggerName.empty() && other.gameObject()->CompareTag(triggerName)) Destroy(gameObject());
}
