#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// One muzzle-flash template with a look per gun: on waking it switches on the child made for
// the gun the player's airplane holds (the first look when none matches), so each gun
// flashes its own way, including after a gun is changed mid-run.
class GunFlashLook : public Component {
 public:
  struct Look {
    std::string gun;  // a Gun record's name: "Pistol", "Minigun", "Cannon"
    Ref<GameObject> visual;
  };
  std::vector<Look> looks;

  void Awake() override;
};
