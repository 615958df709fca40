#include "Producers.h"
void RegisterVoices(Producers&) {}
