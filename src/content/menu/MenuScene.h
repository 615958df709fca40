#pragma once

// The menu's component, which the scene holds.
#include "frontend/MenuScene.h"

class Engine;

// The menu scene "Menu", build index 0.
void RegisterMenuScene(Engine& engine);
