#pragma once

#include <array>
#include <string>
#include <string_view>

// One world of the campaign. The shown name is also the name the stored unlock and
// completion lists hold ("Central Park" for "Overworld").
struct WorldInfo {
  std::string_view id;         // "Overworld": what the run and the Bootstrapper carry
  std::string_view shownName;  // "Central Park"
  int index = 0;               // 0 to 3: the presentation's slot and the order of unlocking
  std::string_view theme;      // the theme music of the world's run
};

// The four worlds in the order they unlock.
class Worlds {
 public:
  static constexpr std::array<WorldInfo, 4> kAll = {{
      {"Overworld", "Central Park", 0, "OverworldTheme"},
      {"Atlantis", "Atlantis", 1, "AtlantisTheme"},
      {"Overearth", "Overearth", 2, "OverearthTheme"},
      {"Russia", "Russia", 3, "RussiaTheme"},
  }};
  // The world of the online mode: not a campaign world, but a choice on the menu.
  static constexpr std::string_view kOnline = "FFA";

  // The world with this identifier, or null.
  static const WorldInfo* Find(std::string_view id);
  // The world unlocked by completing `world`, or null after the last.
  static const WorldInfo* Next(const WorldInfo& world);
  // "Overworld, Atlantis, Overearth, Russia": for messages that list the choices.
  static std::string IdList();
};
