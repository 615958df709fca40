#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

// Shows a random line for a while. Each call starts its own clearing, so an earlier call's
// clearing may take a later line away early; no line is ever left up for good.
class RandomWords : public Component {
 public:
  std::vector<std::string> randomWords;
  Ref<Text> text;
  float fadeLength = 2.0f;

  void GenerateWord();
  Routine fade();
};
