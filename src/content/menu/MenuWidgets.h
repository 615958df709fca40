#pragma once

class Canvas;
class Image;
class Menu;
class imageSkin;
struct MenuPanels;

// The small widgets around the panels: the coin balance, pilot tips, the equipped airplane's
// thumbnail, the menu motion switch and the hidden code field.
void BuildMenuWidgets(Canvas* canvas, const MenuPanels& panels, Menu* menu);

// The banner for unlocks and equip confirmations, along the top edge. Built after the pop-ups,
// so that it shows over them.
void BuildNotifications(Canvas* canvas);

// Makes `picture` show the equipped skin's thumbnail, following a change in the hangar.
imageSkin* FollowSkinThumbnail(Image* picture);
