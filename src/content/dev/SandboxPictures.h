#pragma once

#include <memory>
#include <vector>

struct Sprite;

// The sandbox's pictures, drawn in code so that the scene needs no asset folder. Shapes are
// white (tinted by their renderer) unless they carry colours of their own.
namespace SandboxPictures {

std::shared_ptr<Sprite> Circle(int size);
std::shared_ptr<Sprite> RoundedSquare(int size, float radius);
// A rounded square whose corners are kept by nine-slicing: panels and buttons of any size.
std::shared_ptr<Sprite> SlicedPanel(int size, float radius);
std::shared_ptr<Sprite> Ring(int size, float thickness);
std::shared_ptr<Sprite> Star(int size);
std::shared_ptr<Sprite> Tick(int size);
// Pink and yellow diagonal bands, to show what a mask lets through.
std::shared_ptr<Sprite> Stripes(int size);
// A little airplane seen from the side, nose to the right.
std::shared_ptr<Sprite> Airplane(int width, int height);
// Four frames of a turning propeller.
std::vector<std::shared_ptr<Sprite>> PropellerFrames(int size);

}  // namespace SandboxPictures
