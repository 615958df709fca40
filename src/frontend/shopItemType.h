#pragma once

// The kind of a hangar item; it decides which stored value equipping it writes.
enum class shopItemType : int { Powerup = 0, Gun = 1, Airplane = 2 };
