#include "Producers.h"
void RegisterMusic(Producers&) {}
