#pragma once

#include <string>

class Game;
class Transform;
struct SceneryData;

// Each world's sky with its endless layers and drifting clouds under `parent`, as
// "Scenery <world>"; only `chosen`'s stays active (the world enabler switches them when the
// world changes). The layers scroll at fractions of the run's speed.
void BuildScenery(Transform* parent, Game* game, const SceneryData& scenery, const std::string& chosen);
