#include "Producers.h"
void RegisterScenery(Producers&) {}
