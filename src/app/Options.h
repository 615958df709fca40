#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the game.
struct Options {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  double frameTime = 1.0 / 60.0;   // headless frame time
  std::string dataDir;             // where the settings store lives; empty: the user's data folder
  std::string assetsDir;           // generated sprites and sounds; empty: beside the executable
  std::string scene;               // first scene; empty: the menu
  std::string world;               // world chosen for a single-player scene started directly
  std::string gun;                 // gun for this run only, without touching the store
  std::string shake;               // "off", "half" or "full": screen shake for this run only
  std::string server;              // HOST:PORT of a room server; empty: the embedded default
  std::optional<uint32_t> seed;
  bool autopilot = false;          // headless: a bot plays the run and prints one result line
  std::string screenshot;          // windowed runs: write the last frame here as a PNG (tests)
  bool noAds = false;              // no banner, no interstitial; a rewarded video closes at once
  // A bad link on purpose, for testing: delay, jitter (each in ms) and loss (in %).
  double netLagMs = 0.0, netJitterMs = 0.0, netLossPercent = 0.0;
  double netCutAfter = 0.0, netCutSeconds = 0.0;  // --net-cut AFTER:SECONDS
  // Development only: lose each life after this many seconds, press revive this long after
  // each game-over screen (0: never).
  double devLoseAfter = 0.0;
  double devReviveAfter = 0.0;
  // Development only, left out of the help: start each world on its boss wave; record boss
  // patterns with the keys A and S into a file.
  bool startOnBoss = false;
  std::string recordBoss;
  // An online client flown by a simple policy (headless), its nickname and where it writes
  // what it saw when it stops. Tests only: points spent on reload for the bot's airplane.
  bool bot = false;
  std::string name;
  std::string statusFile;
  int botReloadPoints = 0;
  // Bots make up a room the bot creates to this many players (0: none, so that tests of
  // people's traffic see only the clients they started).
  int botFill = 0;
  bool showHelp = false;
  bool showVersion = false;
};

struct OptionsResult {
  Options options;
  std::string error;  // non-empty when the command line is refused
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();
