#pragma once

#include <functional>
#include <string>

class GameObject;

// A named factory for objects: content registers these, Instantiate builds copies named
// name + "(Clone)", and the multiplayer service creates objects by name through the same
// registry. `build` adds the components and children to the fresh root and sets their
// configured fields; no moment runs until the whole tree is built.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};
