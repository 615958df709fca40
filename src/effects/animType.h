#pragma once

#include <cstdint>

// What kind of animator parameter a control drives.
enum class animType : uint8_t { Trigger = 0, Bool = 1, Float = 2 };
