#pragma once

#include <string>

#include "app/Options.h"

// Opens the settings store the game keeps between launches and installs it. Returns false
// with a message in `error` when the store cannot be opened at all.
bool SetUpSettings(const Options& options, std::string& error);

// The "reduce screen shake" level every shake is scaled by: read from the store at each
// shake, unless `override` ("off", "half", "full"; empty for none) holds for this run.
void UseShakeSetting(const std::string& override);
