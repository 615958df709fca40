#pragma once

class Canvas;
class Menu;

// The pop-ups that confirm a purchase or a coin grant, each closed by its own button.
void BuildMenuPopups(Canvas* canvas, Menu* menu);
