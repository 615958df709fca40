#pragma once

#include <string>

#include "app/Options.h"

// Opens the settings store the game keeps between launches and installs it. Returns false
// with a message in `error` when the store cannot be opened at all.
bool SetUpSettings(const Options& options, std::string& error);
