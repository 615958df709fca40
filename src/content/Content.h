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
};

// Registers every scene and template of the game with the engine, built from `data` (read
// once at start-up with GameData::Load).
void RegisterContent(Engine& engine, const ContentOptions& options, const GameData& data);
// The same, reading the data files first; throws DataError on a bad one.
void RegisterContent(Engine& engine, const ContentOptions& options);
