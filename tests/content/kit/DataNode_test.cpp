/*
 * Checks the readers that take a lowest and highest value: what they return inside the range and
 * how they refuse what lies outside it. JSON text is parsed, a node is reached by key or index and
 * read, and ErrorOf turns a thrown DataError into its message. The range test is driven by a table
 * that pairs a JSON value with the read to try and the words the refusal must contain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/kit/DataFile.h"

namespace {

// An empty result means that nothing was thrown; an exception of another type passes through and
// fails the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(DataNodeTest, ReadsTypedValues) {
  DataFile f = DataFile::Parse("data/t.json", R"({"gun": {"rate": 0.25, "shots": 30, "name": "Pistol",
      "auto": true, "tint": "#ff8000"}, "size": [1, 2.5]})");
  EXPECT_FLOAT_EQ(f["gun"]["rate"].Float(0.0f, 1.0f), 0.25f);
  // The upper bound belongs to the range, so 30 passes a limit of 30.
  EXPECT_EQ(f["gun"]["shots"].Int(0, 30), 30);
  EXPECT_EQ(f["gun"]["name"].String(), "Pistol");
  EXPECT_TRUE(f["gun"]["auto"].Bool());
  EXPECT_FLOAT_EQ(f["gun"]["tint"].Colour()[1], 128.0f / 255.0f);
  EXPECT_EQ(f["size"].Pair("width and height", 0.0f, 10.0f), (std::array<float, 2>{1.0f, 2.5f}));
  EXPECT_FLOAT_EQ(f["gun"].Float("missing", 3.0f, 0.0f, 10.0f), 3.0f);
}

TEST(DataNodeTest, ErrorsNameTheFileTheKeyAndWhatWasExpected) {
  DataFile f = DataFile::Parse("data/t.json", R"({"gun": {"rate": "fast", "list": [1]}})");
  EXPECT_EQ(ErrorOf([&] { f["gun"]["rate"].Float(0.0f, 10.0f); }),
            "data/t.json: gun.rate: expected a number from 0 to 10, got \"fast\"");
  EXPECT_EQ(ErrorOf([&] { f["gun"]["damage"].Float(0.0f, 10.0f); }),
            "data/t.json: gun.damage: expected a value, got nothing");
  EXPECT_EQ(ErrorOf([&] { f["gun"]["list"][3].Int(0, 5); }),
            "data/t.json: gun.list: expected a list of at least 4 entries, got [1]");
  EXPECT_NE(ErrorOf([] { DataFile::Parse("data/bad.json", "{oops"); }).find("data/bad.json: not valid JSON"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { DataFile::Load("no-such-file.json"); }).find("cannot read the file"), std::string::npos);
}

// Values a corrupted file may hold, each refused with the range the game can use.
struct OutOfRange {
  // Raw JSON text, placed unquoted after the key, so it can be a number or a list.
  const char* value;
  std::function<void(const DataNode&)> read;
  const char* expected;
};

// The value 18446744073709551615 is 2^64 - 1. Wrapped to a signed integer it would be -1, which
// lies inside -5 to 5, so the range has to be checked before any narrowing.
TEST(DataNodeTest, NumbersOutsideTheirRangeAreRefused) {
  const OutOfRange cases[] = {
      // Read as a float, 1e300 would be infinity.
      {"1e300", [](const DataNode& n) { n.Float(0.0f, 20.0f); }, "expected a number from 0 to 20, got 1e+300"},
      {"-0.5", [](const DataNode& n) { n.Float(0.01f, 10.0f); }, "expected a number from 0.01 to 10, got -0.5"},
      // Would wrap to a negative int.
      {"2147483648", [](const DataNode& n) { n.Int(0, 1000); }, "expected a whole number from 0 to 1000"},
      {"18446744073709551615", [](const DataNode& n) { n.Int(-5, 5); }, "expected a whole number from -5 to 5"},
      {"-2147483649", [](const DataNode& n) { n.Int(-1000, 1000); }, "expected a whole number from -1000 to 1000"},
      {"1000000000", [](const DataNode& n) { n.Int(1, 256); }, "expected a whole number from 1 to 256, got 1000000000"},
      {"2.5", [](const DataNode& n) { n.Int(0, 10); }, "expected a whole number from 0 to 10, got 2.5"},
      // One number where two are needed, and a pair with one value out of range.
      {"[0.7]", [](const DataNode& n) { n.Pair("width and height", 0.05f, 20.0f); },
       "expected two numbers (width and height) from 0.05 to 20, got [0.7]"},
      {"[0.7, 1e300]", [](const DataNode& n) { n.Pair("width and height", 0.05f, 20.0f); },
       "expected two numbers (width and height) from 0.05 to 20"},
      {"[1, 0.5, 2]", [](const DataNode& n) { n.Colour(); }, "expected a colour"},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.value);
    DataFile f = DataFile::Parse("data/t.json", std::string(R"({"key": )") + c.value + "}");
    std::string error = ErrorOf([&] { c.read(f["key"]); });
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file and the key.
    EXPECT_EQ(error.rfind("data/t.json: key: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // The bounds themselves are in range, though 0.1 is not exactly 0.1f.
  DataFile edges = DataFile::Parse("data/t.json", R"({"low": -2147483648, "high": 2147483647, "tenth": 0.1})");
  EXPECT_EQ(edges["low"].Int(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(edges["high"].Int(INT32_MIN, INT32_MAX), INT32_MAX);
  // As a double, 0.1 is slightly below 0.1f, which is about 0.1000000015, so comparing the
  // unconverted number with the lower bound would refuse it.
  EXPECT_FLOAT_EQ(edges["tenth"].Float(0.1f, 0.1f), 0.1f);
}

}  // namespace
