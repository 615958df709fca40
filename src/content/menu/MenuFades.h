#pragma once

class Canvas;
class Menu;

// The black covers: one that shrinks away as the menu opens, one that grows as it leaves.
void BuildMenuFades(Canvas* canvas, Menu* menu);
