#include "platform/render/SdlWindow.h"

#include <string>

#include "platform/log/Log.h"

namespace {

std::string WhyNoDisplay() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (value && *value) named += std::string(named.empty() ? "" : " or ") + variable + "=" + value;
  }
  return named.empty() ? "DISPLAY and WAYLAND_DISPLAY are not set" : "nothing answers at " + named;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Config& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to a driver that draws nowhere, and the program would run
  // on with nothing to see; only a driver asked for by name may do that.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "there is no display to open a window on: " + WhyNoDisplay();
    return nullptr;
  }
  // Touch is read as touch; the mouse events SDL would make up from it would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL turns its command batching off when a driver is named; the graphics need it on.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
  Uint32 flags = SDL_WINDOW_RESIZABLE | (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
  if (!window->window_) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window->renderer_) {
    error = std::string("SDL could not make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  Log::Info(std::string("drawing with SDL's ") + window->rendererName() + " renderer");
  return window;
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() { SetFullscreen(!fullscreen()); }

bool SdlWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return fullscreen_;
  if (on) {
    SDL_Rect display{};
    int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
      Log::Warning(std::string("could not find the display to fill: ") + SDL_GetError());
      return fullscreen_;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = on;
  SDL_RaiseWindow(window_);
  // The size events are taken in now, so the next frame is drawn and mapped for the new size.
  SDL_PumpEvents();
  return fullscreen_;
}

bool SdlWindow::SetVSync(bool on) {
  if (on == vsyncOn_) return vsyncWorks_;
  vsyncOn_ = on;
  vsyncWorks_ = SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0 && on;
  if (on && vsyncWorks_) {
    // The software renderer accepts the call but never waits; treat it as no vsync.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsyncWorks_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  return vsyncWorks_;
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

Letterbox SdlWindow::windowLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(w, h);
}

const char* SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
  return info.name;
}
