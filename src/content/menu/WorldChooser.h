#pragma once

class Canvas;
class Menu;

// The world chooser that PLAY opens over the main panel: the slider of five entries with
// their locks and completed badges, the arrows, the world's details, the status label, the
// nickname field of the online entry and the button that starts the chosen world.
void BuildWorldChooser(Canvas* canvas, Menu* menu);
