#pragma once

#include <memory>
#include <string>
#include <vector>

class AnimatorController;
class Engine;
struct Sprite;
struct StripData;
struct Template;

// The effects that play a strip once where they are made: explosions, sparks, hit markers.
namespace OneShot {
// Plays `frames` once on the object's own sprite, then hides the object.
std::shared_ptr<AnimatorController> Controller(std::vector<std::shared_ptr<Sprite>> frames, float fps);
// A template that plays `strip` once at its own scale, drawn at `order`. The strip is loaded
// once here, so building a copy touches no file.
const Template* Register(Engine& engine, std::string name, const StripData& strip, int order);
}  // namespace OneShot
