/*
 * Two switches translate pickup kinds to message codes and back; Shield, 1 in the enum, travels as
 * 2.
 */
#include "enemies/PowerupType.h"

int PowerupWireCode(PowerupType type) {
  switch (type) {
    case PowerupType::Health: return 0;
    case PowerupType::Nitro: return 1;
    case PowerupType::Shield: return 2;
    case PowerupType::Coin: return 3;
  }
  // Reached only by a value outside the enum, which becomes Health's code.
  return 0;
}

std::optional<PowerupType> PowerupFromWireCode(int code) {
  switch (code) {
    case 0: return PowerupType::Health;
    case 1: return PowerupType::Nitro;
    case 2: return PowerupType::Shield;
    case 3: return PowerupType::Coin;
    default: return std::nullopt;
  }
}
