// Must not compile: the room server runs no gameplay.
#include "server/ServerCommandLine.h"
#include "core/Airplane.h"
