#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Carries the chosen world from the menu into a run; its object survives scene loads.
class Bootstrapper : public Component {
 public:
  static inline Ref<Bootstrapper> instance;
  // The template's name: scenes find the persistent copy as this name + "(Clone)".
  static constexpr const char* kTemplateName = "bOoTstRaPpEr";
  static constexpr const char* kCopyName = "bOoTstRaPpEr(Clone)";

  std::string chosenWorld;

  void Awake() override;
};
