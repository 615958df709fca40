#include "Producers.h"
void RegisterSfx(Producers&) {}
