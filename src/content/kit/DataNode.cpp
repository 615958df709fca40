/*
 * Walks a parsed JSON tree and turns its values into checked C++ values. Indexing gives a child
 * node that carries the file name and a path grown by one step, and the getters test type and
 * range before they convert. A refusal ends in Fail, which throws DataError, so the lines after a
 * failed check do not run. A node does not own the JSON it points at, so the tree must outlive it.
 */
#include "content/kit/DataNode.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "content/kit/DataError.h"

namespace {

std::string Describe(const nlohmann::json* j) {
  if (!j) return "nothing";
  std::string text = j->dump();
  // Longer text is cut to 37 bytes plus three dots, so quoting a whole object cannot swamp the
  // message.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A bound as a designer writes it: 0.01, 1000000, never 1e+06 or 0.00999999977.
std::string Number(float v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

std::string Range(float min, float max) { return "from " + Number(min) + " to " + Number(max); }
// The number as the game will hold it, if it lies within [min, max]. A value beyond what a
// float can hold (1e300) is refused before the conversion, which would make it infinity; the
// bounds are compared as floats so that 0.1 in the file meets a bound written 0.1f.
std::optional<float> InRange(const nlohmann::json& j, float min, float max) {
  if (!j.is_number()) return std::nullopt;
  double v = j.get<double>();
  // Written as a negated test so that NaN, for which every comparison is false, is refused too.
  if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  float f = static_cast<float>(v);
  if (f < min || f > max) return std::nullopt;
  return f;
}

std::string Range(int min, int max) { return "from " + std::to_string(min) + " to " + std::to_string(max); }

}  // namespace

void DataNode::Fail(std::string_view expected) const {
  throw DataError(file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": expected " +
                  std::string(expected) + ", got " + Describe(json_));
}

DataNode DataNode::operator[](std::string_view key) const {
  std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!json_ || !json_->is_object()) Fail("an object with the key '" + std::string(key) + "'");
  auto it = json_->find(key);
  // Fails on a node made for the absent child, so the message names the missing key's own path and
  // says "got nothing".
  if (it == json_->end()) DataNode(file_, childPath, nullptr).Fail("a value");
  return DataNode(file_, childPath, &*it);
}

DataNode DataNode::operator[](size_t index) const {
  std::string childPath = path_ + "[" + std::to_string(index) + "]";
  // The bound is tested before the lookup, because indexing a const JSON array past its end is
  // undefined. Index 2 in a list of two asks for "at least 3 entries".
  if (!json_ || !json_->is_array() || index >= json_->size()) Fail("a list of at least " + std::to_string(index + 1) + " entries");
  return DataNode(file_, childPath, &(*json_)[index]);
}

// A node that is not an object also answers false, so the fallback getters return their default
// there. A key whose value is null counts as present, and the typed getter then refuses it.
bool DataNode::Has(std::string_view key) const {
  return json_ && json_->is_object() && json_->find(key) != json_->end();
}

size_t DataNode::size() const {
  if (!json_ || !json_->is_array()) Fail("a list");
  return json_->size();
}

float DataNode::Float(float min, float max) const {
  std::optional<float> v = json_ ? InRange(*json_, min, max) : std::nullopt;
  if (!v) Fail("a number " + Range(min, max));
  return *v;
}

int DataNode::Int(int min, int max) const {
  std::string expected = "a whole number " + Range(min, max);
  // The parser stores 3.0 and 3e2 as floating-point, so both are refused here although their
  // values are whole.
  if (!json_ || !json_->is_number_integer()) Fail(expected);
  // Unsigned beyond int64 (up to 2^64 - 1) is refused before the conversion could wrap it.
  if (json_->is_number_unsigned() && json_->get<uint64_t>() > static_cast<uint64_t>(max < 0 ? 0 : max)) Fail(expected);
  // A negative max counted as 0 in the unsigned test, so an unsigned 0 against a max of -1 gets
  // this far and is refused below.
  int64_t v = json_->get<int64_t>();
  if (v < min || v > max) Fail(expected);
  return static_cast<int>(v);
}

std::array<float, 2> DataNode::Pair(std::string_view what, float min, float max) const {
  std::string expected = "two numbers (" + std::string(what) + ") " + Range(min, max);
  if (!json_ || !json_->is_array() || json_->size() != 2) Fail(expected);
  std::array<float, 2> out{};
  for (size_t i = 0; i < 2; ++i) {
    std::optional<float> v = InRange((*json_)[i], min, max);
    // Fails on the pair rather than the entry, so the message quotes both numbers.
    if (!v) Fail(expected);
    out[i] = *v;
  }
  return out;
}

bool DataNode::Bool() const {
  if (!json_ || !json_->is_boolean()) Fail("true or false");
  return json_->get<bool>();
}

std::string DataNode::String() const {
  if (!json_ || !json_->is_string()) Fail("a text");
  return json_->get<std::string>();
}

std::vector<std::string> DataNode::Strings() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i].String());
  return out;
}

// The fallback is returned as given, with no range check; a key that is present but wrong still
// fails instead of falling back.
float DataNode::Float(std::string_view key, float fallback, float min, float max) const {
  return Has(key) ? (*this)[key].Float(min, max) : fallback;
}
int DataNode::Int(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? (*this)[key].Int(min, max) : fallback;
}
bool DataNode::Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
std::string DataNode::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? (*this)[key].String() : std::string(fallback);
}

std::array<float, 4> DataNode::Colour() const {
  if (json_ && json_->is_string()) {
    std::string s = json_->get<std::string>();
    // The digits are checked before std::stoi sees them, since it would throw its own exception on
    // a bad pair or quietly stop at the first wrong character.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // "#ff8000" gives 1, 128/255 = 0.502 and 0, with alpha 1 because there is no fourth pair.
      auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  } else if (json_ && json_->is_array() && (json_->size() == 3 || json_->size() == 4)) {
    // Alpha starts at 1, so a list of three is opaque.
    std::array<float, 4> c{1, 1, 1, 1};
    bool valid = true;
    for (size_t i = 0; i < json_->size(); ++i) {
      std::optional<float> v = InRange((*json_)[i], 0.0f, 1.0f);
      valid = valid && v;
      // Once one entry is bad, valid stays false, which also keeps an empty optional from being
      // read.
      if (valid) c[i] = *v;
    }
    if (valid) return c;
  }
  Fail("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)");
}
