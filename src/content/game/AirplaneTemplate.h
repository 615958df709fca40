#pragma once

#include <array>
#include <string>

#include "shared/Gun.h"

class Airplane;
struct AirplaneData;
struct GameTemplates;
struct GunData;
struct Template;

// A gun record from its data and its bullet template.
Gun MakeGun(const GunData& data, const Template* bullet);

// The player's airplane, built whole at its place by the screen's left edge: the picture of
// `skin` (the plain airplane when there is none), the cracks and smoke of its health, the
// shield, the pickup effects and the three guns of `guns` with the bullets and flash of
// `templates`. It asks nothing of the run around it, so any scene can fly it.
Airplane* BuildAirplane(const AirplaneData& data, const std::array<GunData, 3>& guns, const GameTemplates& templates,
                        const std::string& skin);
