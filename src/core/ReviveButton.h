#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Slider;
class Text;

// The revive offer on the game-over screen: a countdown bar, the revives left, and a button
// that asks for the rewarded video whose closing brings the airplane back. Every showing of
// the screen starts the offer afresh.
class ReviveButton : public Component {
 public:
  static constexpr const char* kLogLine = "Updated Revive Button";

  float secondsToPress = 5.0f;
  Ref<Slider> slider;
  Ref<Button> butt;
  Ref<Text> revives;
  float seconds = 0.0f;

  void PressButt();

  void OnEnable() override;
  void Update() override;
};
