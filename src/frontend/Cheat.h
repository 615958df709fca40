#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class InputField;

// A hidden field: the right code grants coins and opens every world. The code comes from the
// "CheatCode" setting rather than the program, and an empty code never matches, so a build
// without the setting has no code at all.
class Cheat : public Component {
 public:
  static constexpr const char* kCodeKey = "CheatCode";
  static constexpr int kCoins = 500000;

  std::string cheatName;
  Ref<InputField> yo;

  void Check();

  void Awake() override;
};
