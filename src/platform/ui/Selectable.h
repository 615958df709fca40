#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Event.h"

class Graphic;

// The base of every control the pointer works (button, toggle, slider, input field): the
// interactable switch, hover and press state from the event system's pointer moments, hover
// listeners (for hover sounds), and a colour tint on targetGraphic for each state.
class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object unless set
  ColorBlock colors;
  bool tintTransition = true;

  // Told when the pointer comes over the control or leaves it, interactable or not.
  Event<> onPointerEnter;
  Event<> onPointerExit;

  // interactable, active and enabled, and no canvas group above says otherwise.
  bool IsInteractable() const;
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};
