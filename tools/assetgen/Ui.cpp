#include "Producers.h"
void RegisterUi(Producers&) {}
