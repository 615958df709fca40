#pragma once

#include <string>

#include "app/Options.h"

class SdlWindow;

// Opens the settings store the game keeps between launches and installs it. Returns false
// with a message in `error` when the store cannot be opened at all.
bool SetUpSettings(const Options& options, std::string& error);

// The "reduce screen shake" level every shake is scaled by: read from the store at each
// shake, unless `override` ("off", "half", "full"; empty for none) holds for this run.
void UseShakeSetting(const std::string& override);

// Fullscreen as the player last left it (the "Fullscreen" setting, off by default), and the
// switch that F11 and the settings panel go through, which stores every change. With no
// window (headless) only the choice is kept and stored.
void UseFullscreenSetting(SdlWindow* window);
