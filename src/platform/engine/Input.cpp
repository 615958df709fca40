/*
 * Turns scripted pointer, key and text settings into one frame's input, and answers key queries
 * from the current frame's state.
 */
#include "platform/engine/Input.h"

#include <algorithm>

void ScriptedInput::Poll(InputState& state) {
  // Saved before held is overwritten, because both edges compare the two frames.
  bool wasHeld = state.held;
  state.pointer = pointer_;
  state.held = held_;
  state.wentDown = held_ && !wasHeld;
  state.wentUp = !held_ && wasHeld;
  state.keysDown = std::move(keys_);
  keys_.clear();
  state.text = std::move(text_);
  text_.clear();
}

bool Input::GetKeyDown(Key key) {
  return std::find(state_.keysDown.begin(), state_.keysDown.end(), key) != state_.keysDown.end();
}

bool Input::GetKey(Key key) {
  return std::find(state_.keysHeld.begin(), state_.keysHeld.end(), key) != state_.keysHeld.end() ||
         GetKeyDown(key);
}
