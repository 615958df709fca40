#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NetworkView;
struct Template;

// Takes the "Message" calls on the killfeed's view (joins and kills) and adds a line for
// each under its own object, whose layout stacks them.
class KillfeedManager : public Component {
 public:
  static constexpr float kLineSeconds = 5.0f;

  const Template* gmo = nullptr;
  Ref<NetworkView> view;

  void Message(std::string message);
  void Awake() override;
};
