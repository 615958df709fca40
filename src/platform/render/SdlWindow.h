#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/render/Letterbox.h"

// The program's one window and its SDL renderer. The logical screen is letterboxed into it by
// SdlGraphics; this class owns SDL's video side and the fullscreen switch.
class SdlWindow {
 public:
  struct Config {
    int width = 1280;
    int height = 720;
    std::string title;
    bool hidden = false;  // benchmarks draw without showing anything
  };

  // Null with a message in `error` when SDL cannot give a window (no display, for example).
  static std::unique_ptr<SdlWindow> Open(const Config& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Uint32 windowId() const { return SDL_GetWindowID(window_); }

  void ToggleFullscreen();
  // Fills the display or goes back to the window it was; returns whether it is fullscreen now.
  //
  // Fullscreen is a borderless window the size of the display, not the window system's
  // fullscreen state: that one is carried out by a window manager, and where none does it SDL
  // takes the display's size for the window's while the window keeps its own, so every frame
  // is drawn, and every pointer mapped, for a size the window does not have (the HUD off the
  // screen, the crosshair away from the pointer) until something resizes it. A plain resize
  // is done by the display server itself and SDL waits for it, so its sizes stay true.
  bool SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Asks the renderer to wait for the display's refresh on present. Returns whether it can.
  bool SetVSync(bool on);
  bool vsyncWorks() const { return vsyncWorks_; }
  // The display's refresh rate, 60 when SDL does not know it.
  int refreshRate() const;
  // How the logical screen maps into the window's own coordinates (mouse and touch).
  Letterbox windowLetterbox() const;
  const char* rendererName() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsyncWorks_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before it filled the display
  bool vsyncOn_ = false;
};
