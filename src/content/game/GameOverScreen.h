#pragma once

class Canvas;
class Game;
struct GameOverData;

// The screen shown when the airplane is shot down: the run's results counted up, the revive
// offer, and the leave controls (retry the world, or back to the menu), both of which bank
// the run's coins first.
void BuildGameOverScreen(Canvas* hud, Game* game, const GameOverData& data);
