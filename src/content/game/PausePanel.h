#pragma once

class Canvas;
class Game;
class RunPause;

// The pause panel over the run's HUD (Escape or leaving the window pauses): resume, the
// settings, and back to the menu with the run's coins banked. Leaving fades over it.
RunPause* BuildPausePanel(Canvas* hud, Game* game);
