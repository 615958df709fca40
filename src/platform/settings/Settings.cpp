/*
 * One function-local pointer holds the store, and Use never leaves it null: a null argument
 * installs a fresh in-memory store.
 */
#include "platform/settings/Settings.h"

namespace {
std::unique_ptr<SettingsStore>& current() {
  static std::unique_ptr<SettingsStore> s = std::make_unique<SettingsStore>();
  return s;
}
}  // namespace

SettingsStore& Settings::store() { return *current(); }

std::unique_ptr<SettingsStore> Settings::Use(std::unique_ptr<SettingsStore> s) {
  std::unique_ptr<SettingsStore> previous = std::move(current());
  current() = s ? std::move(s) : std::make_unique<SettingsStore>();
  return previous;
}

// The previous store comes back unclaimed and is destroyed here.
void Settings::UseInMemory() { Use(std::make_unique<SettingsStore>()); }
