// Must not compile: components reach SDL only through the platform.
#include "core/Game.h"
#include <SDL.h>
