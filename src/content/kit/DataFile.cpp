/*
 * Finds, reads and parses a data file into a JSON tree that copies of the DataFile share. Load
 * takes its path from one process-wide folder, so SetDirectory affects only later loads. Nodes
 * point into the tree, so some copy must outlive them.
 */
#include "content/kit/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string& dataDir() {
  static std::string dir = [] {
    // Worked out once, on the first call. The error_code overloads turn a failed lookup into the
    // source-tree fallback instead of an exception.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "data", ec)) return (exe.parent_path() / "data").string();
    return std::string(SKYFRAY_SOURCE_DATA_DIR);
  }();
  return dir;
}

}  // namespace

DataFile DataFile::Parse(std::string name, std::string_view text) {
  DataFile file;
  file.name_ = std::move(name);
  try {
    file.json_ = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file.name_ + ": not valid JSON: " + e.what());
  }
  return file;
}

DataFile DataFile::Load(std::string_view name) {
  std::string path = dataDir() + "/" + std::string(name);
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse("data/" + std::string(name), text.str());
}

void DataFile::SetDirectory(std::string dir) { dataDir() = std::move(dir); }
const std::string& DataFile::directory() { return dataDir(); }
