#include "Producers.h"
void RegisterPickups(Producers&) {}
