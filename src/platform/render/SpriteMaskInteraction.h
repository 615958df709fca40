#pragma once

#include <cstdint>

// Whether a renderer is drawn only inside the sprite mask above it in the hierarchy.
enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask };
