#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class Graphic;
class Text;

// A single-line text entry. A press on it gives it the focus; while focused it takes the text
// typed each frame (Input::inputString, control characters dropped) and the editing keys
// Backspace, Delete, Left, Right, Home and End, and shows a blinking caret in textComponent.
// Return, a press anywhere else, becoming non-interactable or being disabled ends the edit.
//
// characterLimit counts characters (code points), not bytes; 0 means no limit. Text set from
// code is cut to the limit too. onValueChanged is told once per frame in which the text
// changed; onEndEdit once per end of an edit, with the text.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;
  float caretBlinkRate = 1.7f;  // blinks per second
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // The caret, in characters from the start.
  int caretPosition() const;

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  // Inserts typed text at the caret, up to the limit; true when anything was inserted.
  bool Insert(const std::string& typed);
  bool HandleKeys();
  void Refresh();
  int length() const;

  std::string text_;
  size_t caret_ = 0;  // byte offset, always on a character boundary
  bool focused_ = false;
  float focusTime_ = 0.0f;
};
