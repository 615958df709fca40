#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;
class Text;

// Shows one short message at a time in a banner; a message that comes while another is
// showing is dropped (there is no queue). Disabling the manager mid-message ends that
// message: the routine stops with it, so the flag is cleared there too, or every later
// message would be dropped for the rest of the manager's life.
class notificationManager : public Component {
 public:
  static inline Ref<notificationManager> instance;

  Ref<Animator> anim;  // optional: its "Play" trigger runs the banner's show-and-hide
  Ref<Text> text;
  bool isPlaying = false;
  // How long the text stays up when no animation hides it.
  float showSeconds = 3.0f;

  void Notify(const std::string& message);
  Routine play(std::string message);

  void Awake() override;
  void OnDisable() override;
};
