#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/kit/DataError.h"
#include "content/kit/DataNode.h"

// A parsed data file; its root node reads the values.
class DataFile {
 public:
  // Reads "<data dir>/<name>"; throws DataError naming the file on a missing file or bad JSON.
  static DataFile Load(std::string_view name);
  static DataFile Parse(std::string name, std::string_view text);
  // The folder data files come from: a data/ folder beside the program when there is one
  // (an installed game), else the source tree's data/, unless SetDirectory says else.
  static void SetDirectory(std::string dir);
  static const std::string& directory();

  DataNode root() const { return DataNode(name_, "", json_.get()); }
  DataNode operator[](std::string_view key) const { return root()[key]; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::shared_ptr<nlohmann::json> json_;
};
