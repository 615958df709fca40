#pragma once

#include <string>
#include <string_view>

// The asset name of a resource path: what follows the last '/' ("Sprites/Tree" → "Tree").
inline std::string TextureName(std::string_view resourcePath) {
  auto slash = resourcePath.rfind('/');
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}
