#include "content/kit/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string& dataDir() {
  static std::string dir = [] {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "data", ec)) return (exe.parent_path() / "data").string();
    return std::string(SKYFRAY_SOURCE_DATA_DIR);
  }();
  return dir;
}

std::string Describe(const nlohmann::json* j) {
  if (!j) return "nothing";
  std::string text = j->dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace

void DataNode::Fail(std::string_view expected) const {
  throw DataError(file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": expected " +
                  std::string(expected) + ", got " + Describe(json_));
}

DataNode DataNode::operator[](std::string_view key) const {
  std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!json_ || !json_->is_object()) Fail("an object with the key '" + std::string(key) + "'");
  auto it = json_->find(key);
  if (it == json_->end()) DataNode(file_, childPath, nullptr).Fail("a value");
  return DataNode(file_, childPath, &*it);
}

DataNode DataNode::operator[](size_t index) const {
  std::string childPath = path_ + "[" + std::to_string(index) + "]";
  if (!json_ || !json_->is_array() || index >= json_->size()) Fail("a list of at least " + std::to_string(index + 1) + " entries");
  return DataNode(file_, childPath, &(*json_)[index]);
}

bool DataNode::Has(std::string_view key) const {
  return json_ && json_->is_object() && json_->find(key) != json_->end();
}

size_t DataNode::size() const {
  if (!json_ || !json_->is_array()) Fail("a list");
  return json_->size();
}

float DataNode::Float() const {
  if (!json_ || !json_->is_number()) Fail("a number");
  return json_->get<float>();
}

int DataNode::Int() const {
  if (!json_ || !json_->is_number_integer()) Fail("a whole number");
  return json_->get<int>();
}

bool DataNode::Bool() const {
  if (!json_ || !json_->is_boolean()) Fail("true or false");
  return json_->get<bool>();
}

std::string DataNode::String() const {
  if (!json_ || !json_->is_string()) Fail("a text");
  return json_->get<std::string>();
}

std::vector<float> DataNode::Floats() const {
  std::vector<float> out;
  for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i].Float());
  return out;
}

std::vector<std::string> DataNode::Strings() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i].String());
  return out;
}

float DataNode::Float(std::string_view key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
int DataNode::Int(std::string_view key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
bool DataNode::Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
std::string DataNode::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? (*this)[key].String() : std::string(fallback);
}

std::array<float, 4> DataNode::Colour() const {
  if (json_ && json_->is_string()) {
    std::string s = json_->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  } else if (json_ && json_->is_array() && (json_->size() == 3 || json_->size() == 4)) {
    std::array<float, 4> c{1, 1, 1, 1};
    for (size_t i = 0; i < json_->size(); ++i) c[i] = (*this)[i].Float();
    return c;
  }
  Fail("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
}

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
