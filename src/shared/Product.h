#pragma once

#include <cstdint>
#include <string_view>

// Who the program is to the world around it: the name of its data folder and on its window,
// and the application and version that a room server serves. The platform names no product
// of its own: the game and the server hand these down through the platform's configuration.
struct Product {
  static constexpr std::string_view kId = "skyfray";
  static constexpr std::string_view kTitle = "skyfray";
  static constexpr std::string_view kVersion = SKYFRAY_VERSION;
  // The settings store's mark in its SQLite header ("SkyF"): a file without it is not ours.
  static constexpr uint32_t kStoreMark = 0x536B7946;
};
