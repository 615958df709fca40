#pragma once

class Engine;

// "sandbox": a scene that shows the platform's pieces working together, for a person to look
// at and for the windowed smoke test.
void RegisterSandboxScene(Engine& engine);
