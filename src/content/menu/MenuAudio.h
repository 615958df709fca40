#pragma once

class Canvas;
class Menu;

// The menu's sound: its music, faded in on opening and out on leaving; a small pool of sound
// players; the slider's step and the refusal for a locked world; a click on every button.
// Built last, so that every button of the canvas gets its click.
void BuildMenuAudio(Canvas* canvas, Menu* menu);
