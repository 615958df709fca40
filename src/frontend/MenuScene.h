#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Text;
struct Template;

// A plain menu that plays the campaign: a card per world, playable once unlocked, marked once
// completed; it writes the first-run defaults and announces the last unlock. The hangar, the
// shop and the online entry are not built yet, so it offers none of them.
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
  std::string gameScene;  // the scene a card loads
  std::vector<WorldCard> cards;
  Ref<Text> coins;

  void PlayWorld(const std::string& world);

  void Awake() override;
  void Start() override;
};
