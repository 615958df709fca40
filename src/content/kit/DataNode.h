#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One node of a configured-values file in data/, read with typed getters that name the
// offending key on error ("data/guns.json: pistol.shootRate: expected a number from 0.01 to
// 10, got "fast""). Every number is read against the range the game can use, so a value that
// would overflow, grow without bound or turn into infinity is refused here and not met later
// inside the physics or the allocator.
class DataNode {
 public:
  DataNode(std::string file, std::string path, const nlohmann::json* json)
      : file_(std::move(file)), path_(std::move(path)), json_(json) {}

  DataNode operator[](std::string_view key) const;
  DataNode operator[](size_t index) const;
  bool Has(std::string_view key) const;
  // The entries of a list.
  size_t size() const;

  // A number within [min, max].
  float Float(float min, float max) const;
  // A whole number within [min, max]: a fraction, or a value beyond the range of int, is refused.
  int Int(int min, int max) const;
  // Two numbers within [min, max]; `what` names them in the error ("width and height").
  std::array<float, 2> Pair(std::string_view what, float min, float max) const;
  bool Bool() const;
  std::string String() const;
  std::vector<std::string> Strings() const;
  // The same, or `fallback` when the key is absent.
  float Float(std::string_view key, float fallback, float min, float max) const;
  int Int(std::string_view key, int fallback, int min, int max) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  // Colours as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
  std::array<float, 4> Colour() const;

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  [[noreturn]] void Fail(std::string_view expected) const;

 private:
  std::string file_;
  std::string path_;
  const nlohmann::json* json_;
};
