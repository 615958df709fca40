/*
 * Keeps the values in one map that alone answers reads; a change goes to its persistence hook
 * first and to the map second.
 */
#include "platform/settings/SettingsStore.h"

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Nothing is converted: after SetInt of 3, GetFloat with a fallback of 0.5 gives 0.5.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::Set(std::string_view key, Value value) {
  // The hook needs the value before the next line moves it away.
  Persist(key, value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
  // Called even for a key the map lacks, so a persistent store can still delete an entry it could
  // not load.
  PersistDelete(key);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() {
  PersistDeleteAll();
  values_.clear();
}
