#pragma once

#include <array>
#include <string>

class Engine;
struct Template;

// The four worlds in unlocking order, by identifier.
inline constexpr std::array<const char*, 4> kWorldIds = {"Overworld", "Atlantis", "Overearth", "Russia"};

// "Enemy<World><level>", level 1 to 3: the enemy templates RegisterWorldTemplates makes.
std::string EnemyTemplateName(const std::string& world, int level);
// "EnemyBullet<World>".
std::string EnemyBulletTemplateName(const std::string& world);

// A world's three enemy templates, level one first; throws when one is not registered.
std::array<const Template*, 3> WorldEnemyTemplates(const Engine& engine, const std::string& world);
