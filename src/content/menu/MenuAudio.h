#pragma once

class Menu;

// The menu's sound: its music, faded in on opening and out on leaving; a small pool of sound
// players; the slider's step and the refusal for a locked world; a click on every button and
// toggle. Built last, so that every control of the scene, whoever built it, gets its click.
void BuildMenuAudio(Menu* menu);
