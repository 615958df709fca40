/*
 * Edits one line of UTF-8 text held as bytes, with the caret as a byte offset into it. Focus
 * starts in ActivateInputField and ends in DeactivateInputField; while it lasts, Update passes
 * typed text to Insert, then pressed keys to HandleKeys, then tells the listeners. Text from code
 * and from typing both go through Clean, which keeps the stored string well formed. Refresh copies
 * the text and caret to the display components, and LateUpdate repeats it so that the caret can
 * blink.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

// Continuation bytes have the form 10xxxxxx; counting characters and stepping the caret both
// depend on skipping them.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the well-formed UTF-8 character at `i`, or 0 for a malformed one.
size_t CharLength(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte matches no pattern and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  }
  return n;
}

int CountChars(const std::string& s) {
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) ++count;
  }
  return count;
}

// Steps back at least one byte, then on over continuation bytes to the start of the character.
size_t PreviousBoundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  do {
    --i;
  } while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i])));
  return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  do {
    ++i;
  } while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i])));
  return i;
}

// The well-formed, printable characters of `s`, at most `limit` of them (no limit when < 0).
std::string Clean(const std::string& s, int limit) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < s.size() && (limit < 0 || count < limit);) {
    size_t n = CharLength(s, i);
    if (n == 0) {
      // Only one byte is skipped, so a good character right after a bad byte is still found.
      ++i;
      continue;
    }
    auto c = static_cast<unsigned char>(s[i]);
    // Single-byte control characters, such as tab and newline, are dropped without using up the
    // limit.
    if (n > 1 || (c >= 0x20 && c != 0x7F)) {
      out.append(s, i, n);
      ++count;
    }
    i += n;
  }
  return out;
}

}  // namespace

int InputField::length() const { return CountChars(text_); }

int InputField::caretPosition() const { return CountChars(text_.substr(0, caret_)); }

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Clean(text, characterLimit > 0 ? characterLimit : -1);
  // The caret keeps its byte offset when the text is replaced, so it may now lie past the end or
  // inside a character; this line and the next bring it back to a boundary.
  if (caret_ > text_.size()) caret_ = text_.size();
  while (caret_ > 0 && caret_ < text_.size() && IsContinuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
  Refresh();
}

void InputField::SetText(std::string text) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  // Compared after cleaning and cutting, so input that ends up as the same text raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  focusTime_ = Time::unscaledTime();
  if (EventSystem* events = EventSystem::current()) events->SetSelected(gameObject());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns early and
  // onEndEdit is not raised twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown() {
  Selectable::OnPointerDown();
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

bool InputField::Insert(const std::string& typed) {
  // A full field has room 0, which lets nothing through Clean; -1 means no limit.
  int room = characterLimit > 0 ? std::max(0, characterLimit - length()) : -1;
  std::string add = Clean(typed, room);
  if (add.empty()) return false;
  text_.insert(caret_, add);
  caret_ += add.size();
  focusTime_ = Time::unscaledTime();
  return true;
}

bool InputField::HandleKeys() {
  bool changed = false;
  for (Key key : Input::state().keysDown) {
    switch (key) {
      case Key::Backspace:
        if (caret_ > 0) {
          size_t start = PreviousBoundary(text_, caret_);
          text_.erase(start, caret_ - start);
          caret_ = start;
          changed = true;
        }
        break;
      case Key::Delete:
        if (caret_ < text_.size()) {
          text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
          changed = true;
        }
        break;
      case Key::Left: caret_ = PreviousBoundary(text_, caret_); break;
      case Key::Right: caret_ = NextBoundary(text_, caret_); break;
      case Key::Home: caret_ = 0; break;
      case Key::End: caret_ = text_.size(); break;
      default: break;
    }
    focusTime_ = Time::unscaledTime();  // the caret shows steadily while editing
  }
  return changed;
}

void InputField::Update() {
  if (!focused_) return;
  EventSystem* events = EventSystem::current();
  // Losing the selection to another object ends the edit; without an event system this test is
  // skipped.
  if (!IsInteractable() || (events && events->selectedObject() != gameObject())) {
    DeactivateInputField();
    return;
  }
  // Text typed in a frame came before the keys pressed in it.
  bool changed = Insert(Input::inputString());
  // HandleKeys stands first because || would otherwise skip the keys in a frame where text was
  // inserted.
  changed = HandleKeys() || changed;
  if (changed) onValueChanged.Invoke(text_);
  if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Refresh();
}

void InputField::Refresh() {
  if (placeholder) placeholder->SetEnabled(text_.empty());
  if (!textComponent) return;
  textComponent->text = text_;
  // The phase counts from the last key or insertion, and the caret shows for the first half of
  // each blink: at 1.7 blinks per second, about 0.29 s on and 0.29 s off.
  bool caretOn = focused_ && std::fmod((Time::unscaledTime() - focusTime_) * caretBlinkRate, 1.0f) < 0.5f;
  textComponent->caretOffset = caretOn ? static_cast<int>(caret_) : -1;
}
