#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// Keys the game and the widgets listen to.
enum class Key {
  Unknown, Escape, Return, Backspace, Delete, Left, Right, Up, Down, Home, End, Space, Tab,
  F1, F11, A, D, S, W, R, P, M,
};

// One frame's input, filled by the input source at the start of the frame.
struct InputState {
  glm::vec2 pointer{0.0f};  // logical-screen pixels, origin bottom left, y up
  bool held = false;        // the primary pointer (left mouse button or a touch) is down
  bool wentDown = false;    // ... went down this frame
  bool wentUp = false;      // ... went up this frame
  glm::vec2 scroll{0.0f};
  std::vector<Key> keysDown;  // keys that went down this frame
  std::vector<Key> keysHeld;
  std::string text;          // text typed this frame, UTF-8
  bool quitRequested = false;
};

// Where input comes from: the window, a script in a test, or nothing.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills `state` for the frame that begins; `state` still holds the previous frame.
  virtual void Poll(InputState& state) = 0;
};

// A source that a test drives: set what the pointer does before each frame.
class ScriptedInput : public InputSource {
 public:
  void Poll(InputState& state) override;

  void MoveTo(glm::vec2 screen) { pointer_ = screen; }
  void Press() { held_ = true; }
  void Release() { held_ = false; }
  void TapKey(Key key) { keys_.push_back(key); }
  void Type(std::string text) { text_ += std::move(text); }

 private:
  glm::vec2 pointer_{0.0f};
  bool held_ = false;
  std::vector<Key> keys_;
  std::string text_;
};

// Reads the input of the current frame.
class Input {
 public:
  static glm::vec2 mousePosition() { return state_.pointer; }
  // Button 0 is the primary pointer; other buttons never read as held.
  static bool GetMouseButton(int button) { return button == 0 && state_.held; }
  static bool GetMouseButtonDown(int button) { return button == 0 && state_.wentDown; }
  static bool GetMouseButtonUp(int button) { return button == 0 && state_.wentUp; }
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static const std::string& inputString() { return state_.text; }
  static glm::vec2 mouseScrollDelta() { return state_.scroll; }
  static const InputState& state() { return state_; }

 private:
  friend class Engine;
  static inline InputState state_;
};
