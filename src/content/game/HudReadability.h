#pragma once

class Airplane;
class Canvas;

// Keeps the HUD legible over a bright sky: light labels get a dark rim, and the
// ammunition bar a label of its own beside the health bar's.
void MakeHudReadable(Canvas* hud, Airplane* plane);
