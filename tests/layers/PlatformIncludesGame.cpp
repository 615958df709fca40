// Must not compile: the platform knows nothing of the game.
#include "platform/engine/Engine.h"
#include "core/Game.h"
