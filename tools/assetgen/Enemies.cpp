#include "Producers.h"
void RegisterEnemies(Producers&) {}
