/*
 * Scrolls at its own speed times the game's: 0.1 at game speed 5 gives half a unit a second.
 */
#include "effects/BackgroundCloud.h"

#include "core/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void BackgroundCloud::Awake() { t = transform()->position(); }

void BackgroundCloud::Update() {
  if (!game) return;
  glm::vec3 p = transform()->position();
  p.x -= speed * game->speed * Time::deltaTime();
  transform()->SetPosition(p.x <= resetX ? t : p);
}
