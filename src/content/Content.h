#pragma once

#include "app/Options.h"

class Engine;

// Registers every scene and template of the game with the engine.
void RegisterContent(Engine& engine, const Options& options);
