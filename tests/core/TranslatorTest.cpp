/*
 * Pins down how Translator fills placeholders, splits multi-part texts at colons and looks texts
 * up by index, including the DataError raised for bad formats and indices.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "core/Translator.h"
#include "core/DataError.h"

namespace sky {
namespace {

TEST(Translator, FormatPutsTheArgumentIntoItsPlaceholder) {
  struct Case {
    const char* format;
    const char* arg;
    const char* expect;
  } cases[] = {
      {"Купить эту машину за {0}?", "1500", "Купить эту машину за 1500?"},
      {"Buy this car for {0}?", "99.5", "Buy this car for 99.5?"},
      {"{0}{0}", "ab", "abab"},
      {"{{0}} is {0}", "x", "{0} is x"},
      {"price {0:F2}", "12", "price 12"},  // a text argument ignores the format spec
      {"no placeholder", "x", "no placeholder"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translator::Format(c.format, c.arg), c.expect) << c.format;
}

// Refused are an index beyond the single argument, unclosed or stray braces, a name in place of a
// number, and an empty placeholder.
TEST(Translator, FormatRefusesPlaceholdersItHasNoArgumentFor) {
  for (const char* bad : {"{1}", "a {", "a } b", "{x}", "{0", "{}"}) {
    EXPECT_THROW(Translator::Format(bad, "x"), DataError) << bad;
  }
}

// A text with n colons gives n + 1 parts: "a::" gives "a" and two empty ones, and an empty text
// gives one empty part. Spaces beside a colon are kept.
TEST(Translator, TextsWithPartsSplitAtEveryColon) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  } cases[] = {
      {"Здоровье:Щит:Урон оружия:Перезарядка", {"Здоровье", "Щит", "Урон оружия", "Перезарядка"}},
      {"Skin for :Decal for ", {"Skin for ", "Decal for "}},
      {"one", {"one"}},
      {"a::", {"a", "", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Translator::Split(c.text), c.parts) << c.text;
}

TEST(Translator, LookupsByIndexAndPart) {
  test::AppTestState state;
  // Both indices count from zero, so index 2 of these two texts and part 2 of "a:b" are each one
  // past the end.
  Translator::_translates = {"zero", "a:b"};
  EXPECT_EQ(Translator::Text(0), "zero");
  EXPECT_EQ(Translator::Part(1, 1), "b");
  EXPECT_THROW(Translator::Text(2), DataError);
  EXPECT_THROW(Translator::Part(1, 2), DataError);
}

}  // namespace
}  // namespace sky
