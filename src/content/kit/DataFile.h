#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// A bad data file stops start-up with the file, the key and what was expected.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One node of a configured-values file in data/, read with typed getters that name the
// offending key on error ("data/guns.json: pistol.shootRate: expected a number, got "fast"").
class DataNode {
 public:
  DataNode(std::string file, std::string path, const nlohmann::json* json)
      : file_(std::move(file)), path_(std::move(path)), json_(json) {}

  DataNode operator[](std::string_view key) const;
  DataNode operator[](size_t index) const;
  bool Has(std::string_view key) const;
  size_t size() const;

  float Float() const;
  int Int() const;
  bool Bool() const;
  std::string String() const;
  std::vector<float> Floats() const;
  std::vector<std::string> Strings() const;
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  // Colours as "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
  std::array<float, 4> Colour() const;

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  [[noreturn]] void Fail(std::string_view expected) const;

 private:
  std::string file_;
  std::string path_;
  const nlohmann::json* json_;
};

// A parsed data file; its root node reads the values.
class DataFile {
 public:
  // Reads "<data dir>/<name>"; throws DataError naming the file on a missing file or bad JSON.
  static DataFile Load(std::string_view name);
  static DataFile Parse(std::string name, std::string_view text);
  // The folder data files come from: the source tree's data/ unless SetDirectory says else.
  static void SetDirectory(std::string dir);
  static const std::string& directory();

  DataNode root() const { return DataNode(name_, "", json_.get()); }
  DataNode operator[](std::string_view key) const { return root()[key]; }

 private:
  std::string name_;
  std::shared_ptr<nlohmann::json> json_;
};
