#pragma once

#include <string>

#include "frontend/PlayerPrefType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

// Shows a stored value (the coin balance, say) and keeps it current. An integer label moves
// towards a changed value by an eighth of the remaining distance each physics step.
//
// The step compares the label with the value in plain decimal, while the label is written
// with digit grouping: from 1,000 on the two never match, so such a label is rewritten every
// step and, right after creation, counts up from 0 to the value. Players see that as the
// balance rolling up when the menu opens, which is kept on purpose.
class SavedText : public Component {
 public:
  std::string playerPrefName;
  Ref<Text> text;
  PlayerPrefType type = PlayerPrefType::String;
  float lerpedT = 0.0f;

  void Awake() override;
  void FixedUpdate() override;
};
