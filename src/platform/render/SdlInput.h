#pragma once

#include <SDL.h>

#include "platform/engine/Input.h"

class SdlWindow;

// Input from SDL's events: the left mouse button and the first finger down are one primary
// pointer (while a finger is down the mouse is ignored), mapped through the letterbox to logical pixels with y up; keys and typed text.
// F11 toggles fullscreen through the application; closing the window asks the game to quit;
// the window's focus is the application's. When the window changes size the pointer is
// mapped again where it stands, so it never waits for the mouse to move to be right.
class SdlInput : public InputSource {
 public:
  explicit SdlInput(SdlWindow& window);
  ~SdlInput() override;
  void Poll(InputState& state) override;

  static Key KeyFromSdl(SDL_Keycode key);

 private:
  void OnEvent(const SDL_Event& event, InputState& state);
  void MovePointer(float windowX, float windowY, InputState& state) const;
  void OnWindowEvent(const SDL_WindowEvent& event, InputState& state);
  void RemapPointer(InputState& state) const;
  void AddKey(Key key, InputState& state) const;

  SdlWindow& window_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};
