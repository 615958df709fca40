#pragma once

// SIGINT and SIGTERM end the game as the window's close button does: the frame in progress
// finishes, every component hears of the quit (the launch counter counts it) and the stores
// close. A second signal, for a game that does not stop, ends the process at once.
class QuitSignals {
 public:
  // Call after the engine is made: it clears any quit asked for before it existed.
  static void Install();
  // Back to the default actions (tests).
  static void Uninstall();
};
