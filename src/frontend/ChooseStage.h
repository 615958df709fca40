#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;

// A choice button of the stage-choice panel, usable only when its item has been bought.
class ChooseStage : public Component {
 public:
  Ref<Button> button;
  std::string itemName;

  // Evaluated once: buying the item later does not enable a button already made.
  void Awake() override;
};
