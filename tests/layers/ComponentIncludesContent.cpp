// Must not compile: components never know the scene that assembles them.
#include "core/Game.h"
#include "content/Content.h"
