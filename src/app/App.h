#pragma once

#include "app/Options.h"

// Sets up the stores, services and content, runs the main loop and returns the exit code.
int RunApp(const Options& options);
