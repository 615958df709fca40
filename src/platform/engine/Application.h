#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

// What the game asks of the application around it.
class Application {
 public:
  // -1 lets the backend run as fast as vsync allows.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // 0 off, 1 every refresh, 2 every second refresh.
  static int vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

  // Ends the main loop after the current frame; OnApplicationQuit runs first. Safe to call
  // from a signal handler: it only stores a lock-free flag.
  static void Quit() { quitRequested_.store(true, std::memory_order_relaxed); }
  static bool quitRequested() { return quitRequested_.load(std::memory_order_relaxed); }

  // Whether the window has the keyboard focus; headless runs are always focused.
  static bool isFocused() { return focused_; }
  static void SetFocused(bool focused) { focused_ = focused; }

  // Fullscreen or windowed. The program installs the switch that does it (and remembers the
  // choice); without one only the wish is kept, so headless runs and tests see it too.
  using FullscreenSwitch = std::function<bool(bool)>;  // returns whether it is now fullscreen
  static bool fullscreen() { return fullscreen_; }
  static void SetFullscreen(bool on);
  static void SetFullscreenSwitch(FullscreenSwitch apply) { fullscreenSwitch() = std::move(apply); }

  // Opens an http or https address in the user's browser, without a shell. Anything else is
  // refused and logged. Returns whether the address was handed on.
  static bool OpenURL(std::string_view url);
  // Replaces how addresses are opened (tests record them instead). Returns the previous one.
  using UrlOpener = std::function<bool(const std::string&)>;
  static UrlOpener SetUrlOpener(UrlOpener opener);
  static bool IsWebAddress(std::string_view url);

  // This is never the development editor.
  static bool isEditor() { return false; }
  static void LogLine(std::string_view line);

  static void ResetForTests() {
    targetFrameRate_ = -1;
    vSyncCount_ = 1;
    quitRequested_ = false;
    focused_ = true;
    fullscreen_ = false;
    fullscreenSwitch() = nullptr;
  }

 private:
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static_assert(std::atomic<bool>::is_always_lock_free, "Quit must be callable from a signal handler");
  static FullscreenSwitch& fullscreenSwitch();
  static inline std::atomic<bool> quitRequested_ = false;
  static inline bool focused_ = true;
  static inline bool fullscreen_ = false;
};
