/*
 * Parses small JSON texts held in memory and checks the typed readers on them. A read goes from
 * the parsed file through chained keys or indexes to one typed call, and a failing one throws a
 * DataError whose text ErrorOf hands back, so that the message itself can be compared.
 */
#include <gtest/gtest.h>

#include "content/kit/DataFile.h"

namespace {

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(DataFileTest, ReadsTypedValues) {
  DataFile f = DataFile::Parse("data/t.json", R"({"gun": {"rate": 0.25, "shots": 30, "name": "Pistol",
      "auto": true, "tint": "#ff8000"}, "list": [1, 2.5]})");
  EXPECT_FLOAT_EQ(f["gun"]["rate"].Float(), 0.25f);
  EXPECT_EQ(f["gun"]["shots"].Int(), 30);
  EXPECT_EQ(f["gun"]["name"].String(), "Pistol");
  EXPECT_TRUE(f["gun"]["auto"].Bool());
  // Index 1 is green: the middle pair of #ff8000 is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(f["gun"]["tint"].Colour()[1], 128.0f / 255.0f);
  EXPECT_EQ(f["list"].Floats(), (std::vector<float>{1.0f, 2.5f}));
  EXPECT_FLOAT_EQ(f["gun"].Float("missing", 3.0f), 3.0f);
}

TEST(DataFileTest, ErrorsNameTheFileTheKeyAndWhatWasExpected) {
  DataFile f = DataFile::Parse("data/t.json", R"({"gun": {"rate": "fast", "list": [1]}})");
  EXPECT_EQ(ErrorOf([&] { f["gun"]["rate"].Float(); }), "data/t.json: gun.rate: expected a number, got \"fast\"");
  EXPECT_EQ(ErrorOf([&] { f["gun"]["damage"].Float(); }), "data/t.json: gun.damage: expected a value, got nothing");
  // Index 3 needs 4 entries, and the path stops at the list, not at the entry.
  EXPECT_EQ(ErrorOf([&] { f["gun"]["list"][3].Int(); }),
            "data/t.json: gun.list: expected a list of at least 4 entries, got [1]");
  EXPECT_NE(ErrorOf([] { DataFile::Parse("data/bad.json", "{oops"); }).find("data/bad.json: not valid JSON"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { DataFile::Load("no-such-file.json"); }).find("cannot read the file"), std::string::npos);
}

}  // namespace
