#pragma once

#include <string>

class Engine;
class ScriptedInput;
struct GameData;

// What the command line may change in the content: a run started directly.
struct ContentOptions {
  std::string world;  // world chosen for a single-player scene started directly
  std::string gun;    // gun for this run only, without touching the store
  // When set, the single-player scene holds the autopilot, which plays through this pointer.
  ScriptedInput* autopilot = nullptr;
  // Development only (off in a player's run): lose each life after this many seconds, and
  // press revive this long after each game-over screen. 0 leaves the run alone.
  float devLoseAfter = 0.0f;
  float devReviveAfter = 0.0f;
  // Development only, never set by the shipped game: start each world on its boss wave,
  // and put the bosses in authoring mode, writing what is recorded to this file.
  bool startOnBoss = false;
  std::string recordBoss;
};

// Registers every scene and template of the game with the engine, built from `data` (read
// once at start-up with GameData::Load).
void RegisterContent(Engine& engine, const ContentOptions& options, const GameData& data);
// The same, reading the data files first; throws DataError on a bad one.
void RegisterContent(Engine& engine, const ContentOptions& options);
