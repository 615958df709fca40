#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;
class Transform;

// One killfeed line. The manager stacks lines oldest first; the oldest gives way while more
// than six are shown, one a frame, so a burst (a late joiner's replay) settles in a few frames.
class Killfeed : public Component {
 public:
  static constexpr int kMaxLines = 6;

  Ref<Text> text;
  Ref<Transform> parent;

  void Message(const std::string& message);
  void Update() override;
};
