#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

// Integers, floats and strings by key. Reading a missing key, or a key that holds another
// type, yields the caller's default. This base keeps the values in memory; a persistent
// store writes each change through as well.
class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  virtual ~SettingsStore() = default;

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value) { Set(key, Value(value)); }
  void SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
  void SetString(std::string_view key, std::string_view value) { Set(key, Value(std::string(value))); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 protected:
  // Persistent stores override these to write the change through before it is kept.
  virtual void Persist(std::string_view /*key*/, const Value& /*value*/) {}
  virtual void PersistDelete(std::string_view /*key*/) {}
  virtual void PersistDeleteAll() {}
  void Load(std::string key, Value value) { values_.insert_or_assign(std::move(key), std::move(value)); }

 private:
  void Set(std::string_view key, Value value);
  std::map<std::string, Value, std::less<>> values_;
};
