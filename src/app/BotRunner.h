#pragma once

#include "app/Options.h"

class Engine;

// The headless online client: joins the match like a player, flies by BotPilot in real time
// (the room server's limits are per second of the wall clock) and writes its BotReport.
class BotRunner {
 public:
  // Runs for the options' frames (or until asked to quit); returns the exit code.
  static int Run(Engine& engine, const Options& options);
};
