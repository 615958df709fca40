#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

// The settings store the game reads and writes. Until a persistent store is installed,
// an in-memory one serves (tests use that).
class Settings {
 public:
  static SettingsStore& store();
  // Installs a store; returns the previous one.
  static std::unique_ptr<SettingsStore> Use(std::unique_ptr<SettingsStore> store);
  static void UseInMemory();

  static int GetInt(std::string_view key, int fallback = 0) { return store().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) { return store().GetFloat(key, fallback); }
  static std::string GetString(std::string_view key, std::string_view fallback = "") {
    return store().GetString(key, fallback);
  }
  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
  static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
  static void DeleteAll() { store().DeleteAll(); }
};
