#pragma once

class Canvas;
class Menu;
struct MenuPanels;

// The small widgets around the panels: the coin balance, the unlock banner, pilot tips, the
// equipped airplane's thumbnail, the menu motion switch and the hidden code field.
void BuildMenuWidgets(Canvas* canvas, const MenuPanels& panels, Menu* menu);
