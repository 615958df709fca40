#pragma once

class Engine;

// "gallery": every sprite of the game with its name, and every sound and music loop
// played on a click, so the whole set can be judged at once.
void RegisterGalleryScene(Engine& engine);
