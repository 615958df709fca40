#pragma once

#include <optional>

// The kind of a pickup, in the order the airplane's Powerup(type, duration) numbers them.
enum class PowerupType : int { Health = 0, Shield = 1, Nitro = 2, Coin = 3 };

// The room message that hands a pickup's effect to an airplane numbers the kinds in an order
// of its own (Health 0, Nitro 1, Shield 2, Coin 3); these translate between the two so that
// no caller relies on the values lining up.
int PowerupWireCode(PowerupType type);
// Empty for a code no kind has (a message from a newer or a forged sender).
std::optional<PowerupType> PowerupFromWireCode(int code);
