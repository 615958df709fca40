#pragma once

#include <string>

#include <glm/glm.hpp>

class Animator;
class Canvas;

namespace Kit {

// A full-screen vignette that shows for `seconds` each time `trigger` is set on the returned
// animator. It lies under the HUD's texts and bars, so a flash never hides the score.
Animator* MakeScreenFlash(Canvas* hud, const std::string& name, const std::string& imageName, const std::string& trigger,
                          float seconds, glm::vec4 colour);

}  // namespace Kit
