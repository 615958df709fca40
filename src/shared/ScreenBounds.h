#pragma once

#include <optional>

#include <glm/glm.hpp>

// The play area of spawners and scrolling objects: the world point under the screen's
// top-right pixel is its corner, and the area is [−x, x] × [−y, y]. Things enter beyond the
// right edge and leave past −x. Empty when there is no main camera to ask.
std::optional<glm::vec2> ScreenTopRight();
