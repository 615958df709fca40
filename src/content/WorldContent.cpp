/*
 * Defines two functions with empty bodies, so calling either changes nothing.
 */
#include "content/GameScene.h"

void BuildWorlds(const GameSceneParts& /*parts*/) {}

void RegisterWorldTemplates(Engine& /*engine*/) {}
