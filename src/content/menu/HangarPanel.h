#pragma once

class HangarManager;
class Menu;
struct ShopData;

// The hangar: a panel of the menu strip, one screen to the left of the main panel, with a
// tab of tiles for each kind of item (guns, airplanes, powerups) and the preview that buys
// and equips them. It also fills the menu's purchase pop-ups, so it is built after them.
HangarManager* BuildHangarPanel(Menu* menu, const ShopData& shop);

// Where Menu::SetX sends the strip to show the hangar.
inline constexpr float kHangarStripX = 1920.0f;
