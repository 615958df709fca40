#pragma once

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

  // Ends the main loop after the current frame; OnApplicationQuit runs first.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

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
  }

 private:
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static inline bool quitRequested_ = false;
};
