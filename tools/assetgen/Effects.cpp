#include "Producers.h"
void RegisterEffects(Producers&) {}
