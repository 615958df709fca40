#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Toggle;

// Binds the toggle on its object to an integer setting: 0 for on, 1 for off, so that a key
// never written reads as on. Only "MenuPhysics" is read back into the toggle.
class tugle : public Component {
 public:
  std::string nu;
  Ref<Toggle> tu;

  void SetInt(bool bo);

  void Awake() override;
};
