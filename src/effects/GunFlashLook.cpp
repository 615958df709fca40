/*
 * Picks one look by gun name and activates its visual; the other visuals are left as they are.
 */
#include "effects/GunFlashLook.h"

#include "core/Airplane.h"
#include "shared/Gun.h"
#include "platform/engine/GameObject.h"

void GunFlashLook::Awake() {
  if (looks.empty()) return;
  const Airplane* plane = Airplane::instance.get();
  const std::string* held = plane && plane->currentGun ? &plane->currentGun->name : nullptr;
  const Look* chosen = &looks.front();
  // The loop has no break, so the last of several entries with the same gun name wins.
  for (const Look& look : looks) {
    if (held && look.gun == *held) chosen = &look;
  }
  if (chosen->visual) chosen->visual->SetActive(true);
}
