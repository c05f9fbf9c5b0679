/*
 * Checks the text RaceHud::FormatValue writes for single numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/RaceHud.h"

namespace sky {
namespace {

TEST(RaceHud, ShowsWholeNumbersPlainOthersToOneDecimalAndNothingBelowZero) {
  // The one-decimal rounding decides what counts as whole: 99.96 becomes 100.0 and shows "100",
  // and 1.04 becomes 1.0 and shows "1".
  struct Case {
    float value;
    const char* shown;
  } cases[] = {{120.0f, "120"}, {118.5f, "118.5"}, {4.8f, "4.8"}, {4.8000001f, "4.8"}, {0.0f, "0"},
               {-1.0f, "0"},     {-0.2f, "0"},      {99.96f, "100"}, {1.04f, "1"},     {440.0f, "440"}};
  for (const Case& c : cases) {
    char out[16];
    RaceHud::FormatValue(out, sizeof out, c.value);
    EXPECT_EQ(std::string(out), c.shown) << c.value;
  }
}

}  // namespace
}  // namespace sky
