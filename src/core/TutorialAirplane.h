#pragma once

#include "platform/engine/Component.h"

// Marks the airplane shown on the intro screen; it has no behaviour of its own.
class TutorialAirplane : public Component {};
