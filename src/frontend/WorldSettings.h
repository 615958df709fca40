#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
struct Template;

// Picks the chosen world's three enemies and switches on that world's enemy spawner alone.
class WorldSettings : public Component {
 public:
  static inline Ref<WorldSettings> instance;

  // Each world's enemies, level one to three first.
  std::vector<const Template*> overWorldEnemies, atlantisEnemies, overearthEnemies, russiaEnemies;
  const Template* levelOneEnemy = nullptr;  // also marks the world as applied
  const Template* levelTwoEnemy = nullptr;
  const Template* levelThreeEnemy = nullptr;
  // One spawner object per world, in world order.
  std::vector<Ref<GameObject>> enemySpawners;

  void Check();
  // Object i of `list` is active exactly when i == `enable`.
  static void EnableDisable(int enable, const std::vector<Ref<GameObject>>& list);

  void Awake() override;
  void FixedUpdate() override;
};
