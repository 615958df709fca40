#pragma once

class Engine;

// The menu scene "Menu", build index 0: where every run starts and ends.
void RegisterMenuScene(Engine& engine);
