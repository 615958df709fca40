/*
 * Gathers SDL events into an InputState once per Poll and maps pointer positions from the window
 * to logical coordinates. Mouse and touch feed one pointer: mouseDown_ and fingerDown_ record who
 * holds it, and the first finger down takes precedence over the mouse. OnEvent handles each event
 * and sets the pressed and released flags, from which Poll works out the edges once the queue is
 * empty.
 */
#include "platform/render/SdlInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/render/SdlWindow.h"

namespace {

// Serves both ways of reading keys: KeyFromSdl for key events and Poll for the keys held.
constexpr std::array<std::pair<SDL_Keycode, Key>, 21> kKeys = {{
    {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_SPACE, Key::Space},   {SDLK_TAB, Key::Tab},
    {SDLK_F1, Key::F1},         {SDLK_F11, Key::F11},       {SDLK_a, Key::A},
    {SDLK_d, Key::D},           {SDLK_s, Key::S},           {SDLK_w, Key::W},
    {SDLK_r, Key::R},           {SDLK_p, Key::P},           {SDLK_m, Key::M},
}};

// Keys that repeat while held, for editing text.
bool Repeats(Key key) {
  return key == Key::Backspace || key == Key::Delete || key == Key::Left || key == Key::Right;
}

}  // namespace

// SDL sends text input events only while text input is on, so it runs for this object's lifetime.
SdlInput::SdlInput(SdlWindow& window) : window_(window) { SDL_StartTextInput(); }

SdlInput::~SdlInput() { SDL_StopTextInput(); }

Key SdlInput::KeyFromSdl(SDL_Keycode key) {
  // The keypad's Enter is folded into Return before the table is searched.
  if (key == SDLK_KP_ENTER) return Key::Return;
  for (const auto& [sdl, ours] : kKeys) {
    if (sdl == key) return ours;
  }
  return Key::Unknown;
}

void SdlInput::AddKey(Key key, InputState& state) const {
  if (key == Key::Unknown) return;
  // Several repeats of a key can arrive within one Poll; it is listed once.
  if (std::find(state.keysDown.begin(), state.keysDown.end(), key) == state.keysDown.end()) state.keysDown.push_back(key);
}

void SdlInput::MovePointer(float windowX, float windowY, InputState& state) const {
  state.pointer = window_.windowLetterbox().WindowToLogical({windowX, windowY});
}

// A resize moves the letterbox under a still mouse without a motion event, so the logical position
// is worked out again.
void SdlInput::RemapPointer(InputState& state) const {
  if (fingerDown_) return;  // a finger reports where it is on its own next move
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  MovePointer(static_cast<float>(x), static_cast<float>(y), state);
}

void SdlInput::OnWindowEvent(const SDL_WindowEvent& event, InputState& state) {
  // Events of other windows must not quit the program or change its focus.
  if (event.windowID != window_.windowId()) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      state.quitRequested = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::SetFocused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SetFocused(true);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      RemapPointer(state);
      break;
    default:
      break;
  }
}

void SdlInput::Poll(InputState& state) {
  // Read before the events are handled, as the old state is needed to find the edges below.
  bool wasHeld = state.held;
  // These fields describe a single Poll and start empty, while the pointer position carries over.
  state.keysDown.clear();
  state.text.clear();
  state.scroll = {0.0f, 0.0f};
  pressedThisFrame_ = releasedThisFrame_ = false;

  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event, state);

  state.held = mouseDown_ || fingerDown_;
  // A press and release inside one frame still counts as both, so a quick tap clicks.
  state.wentDown = pressedThisFrame_ || (state.held && !wasHeld);
  // For a tap that begins and ends within one Poll, held is false, yet wentDown and wentUp are
  // both true.
  state.wentUp = releasedThisFrame_ || (!state.held && wasHeld);

  // Taken from the keyboard's current state after the events, not from key events, so it needs no
  // tracking of releases.
  state.keysHeld.clear();
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (const auto& [sdl, ours] : kKeys) {
    SDL_Scancode code = SDL_GetScancodeFromKey(sdl);
    if (code < count && keys[code]) state.keysHeld.push_back(ours);
  }
}

void SdlInput::OnEvent(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_QUIT:
      state.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window, state);
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches; skipping those keeps a tap from counting
      // twice.
      if (event.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) MovePointer(event.motion.x, event.motion.y, state);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
        MovePointer(event.button.x, event.button.y, state);
        mouseDown_ = true;
        pressedThisFrame_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Needs mouseDown_ but does not look at the finger, so a button pressed before a finger
      // landed can still be released.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        MovePointer(event.button.x, event.button.y, state);
        mouseDown_ = false;
        releasedThisFrame_ = true;
      }
      break;
    case SDL_MOUSEWHEEL:
      // Added up, since several wheel events may arrive in one Poll.
      state.scroll += glm::vec2(event.wheel.preciseX, event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger becomes the pointer; others are ignored until it lifts.
      if (event.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        pressedThisFrame_ = true;
      }
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      int w = 0, h = 0;
      // Finger positions are fractions of the window: 0.25 in a window 800 wide is x = 200.
      SDL_GetWindowSize(window_.window(), &w, &h);
      MovePointer(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h), state);
      if (event.type == SDL_FINGERUP) {
        fingerDown_ = false;
        releasedThisFrame_ = true;
      }
      break;
    }
    case SDL_KEYDOWN: {
      Key key = KeyFromSdl(event.key.keysym.sym);
      // Held keys repeat only for text editing; for others just the first press counts.
      if (event.key.repeat && !Repeats(key)) break;
      // Ignoring repeats stops a held F11 from toggling over and over. The pointer is mapped again
      // because the window's size may have changed.
      if (key == Key::F11 && !event.key.repeat) {
        Application::SetFullscreen(!Application::fullscreen());
        RemapPointer(state);
      }
      AddKey(key, state);
      break;
    }
    case SDL_TEXTINPUT:
      state.text += event.text.text;
      break;
    default:
      break;
  }
}
