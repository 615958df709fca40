#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class uiSine;

// One world on the menu's slider. It is selected while it sits inside a window around the
// slider's centre line (strict on both sides, so an entry exactly on the edge is not), grows
// while selected, and shows a lock while its world is not in "UnlockedWorlds" and a badge
// once it is in "CompletedWorlds" (substring tests, as every list of the store is read).
class objectInSlider : public Component {
 public:
  float regularSize = 0.75f;
  float selectedSize = 1.0f;
  float middle = 0.0f;
  float middleOffset = 0.0f;
  bool selected = false;
  bool canPlay = false;
  std::string worldName;
  Ref<GameObject> locked;
  Ref<GameObject> completed;
  Ref<uiSine> sin;
  float x = 0.0f;
  // The entry that measures the centre line; `main` marks that entry itself.
  Ref<objectInSlider> mainObject;
  bool main = false;
  std::string difficulty, recommendedGun, epicness;

  void Awake() override;
  void Start() override;
  void Update() override;
};
