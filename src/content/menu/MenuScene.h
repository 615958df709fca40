#pragma once

class Engine;

// The menu scene "Menu", build index 0.
void RegisterMenuScene(Engine& engine);
