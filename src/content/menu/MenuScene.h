#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Engine;
class GameObject;
class Text;
struct Template;

// The menu scene "Menu", build index 0.
void RegisterMenuScene(Engine& engine);

// The stand-in menu until the real one arrives: a card per world, playable once unlocked,
// marked once completed; it writes the first-run defaults and announces the last unlock.
class MenuScene : public Component {
 public:
  struct WorldCard {
    std::string world;         // the identifier the run plays
    std::string selectorName;  // the name the unlock and completion lists hold
    Ref<Button> button;
    Ref<GameObject> lock;
    Ref<GameObject> completed;
  };

  const Template* bootstrapper = nullptr;
  std::vector<WorldCard> cards;
  Ref<Text> coins;

  void PlayWorld(const std::string& world);

  void Awake() override;
  void Start() override;
};
