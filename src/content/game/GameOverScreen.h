#pragma once

class Canvas;
class Game;

// The screen shown when the airplane is shot down: retry the world, or bank the coins and
// go back to the menu.
void BuildGameOverScreen(Canvas* hud, Game* game);
