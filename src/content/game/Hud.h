#pragma once

class Airplane;
class Canvas;
class Game;
struct Template;

// The run's screen overlay: score, wave and coins, the health and reload bars, the kill and
// hurt flashes, the kill-streak display and the fades in and out of the scene. `healthLoose`
// is the burst the health bar throws off where it drops.
Canvas* BuildHud(Game* game, Airplane* plane, const Template* healthLoose);
