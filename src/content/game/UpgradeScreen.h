#pragma once

class Canvas;
class Game;
struct UpgradeData;

// The upgrade shop of the run: a button on the HUD that pauses the run and opens a panel of
// the six statistics, each with its bar and a plus button spending one point.
void BuildUpgradeScreen(Canvas* hud, Game* game, const UpgradeData& upgrades);
