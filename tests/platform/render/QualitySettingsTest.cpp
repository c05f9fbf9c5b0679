/*
 * Checks the list of quality levels, the choice of the current one and the loading of replacement
 * lists. All of this is static state shared by the process, so tests begin with a reload and the
 * fixture reloads again afterwards, which removes a list that a test loaded from text.
 */
#include <gtest/gtest.h>

#include "platform/io/Assets.h"
#include "platform/render/QualitySettings.h"

namespace sky {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { QualitySettings::Reload(); }
};

TEST_F(QualitySettingsTest, AuthoredFileGivesThreeLevelsFromLowToHigh) {
  QualitySettings::Reload();
  ASSERT_GE(QualitySettings::levels().size(), 3u);
  const auto names = QualitySettings::names();
  EXPECT_EQ(names.front(), "Low");
  EXPECT_EQ(names.back(), "High");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_LT(QualitySettings::levels().front().resolutionScale, QualitySettings::levels().back().resolutionScale);
}

TEST_F(QualitySettingsTest, CheapChangeKeepsAntiAliasingUntilAnExpensiveOne) {
  QualitySettings::Reload();
  int msaa = QualitySettings::activeMsaa();
  QualitySettings::SetQualityLevel(2, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::current().name, "High");
  // The level and its name change at once, but the anti-aliasing in use stays until a call passes
  // true.
  EXPECT_EQ(QualitySettings::activeMsaa(), msaa);
  QualitySettings::SetQualityLevel(2, true);
  EXPECT_EQ(QualitySettings::activeMsaa(), QualitySettings::levels()[2].msaa);
}

TEST_F(QualitySettingsTest, LevelOutsideTheListIsIgnored) {
  QualitySettings::Reload();
  QualitySettings::SetQualityLevel(0, true);
  // With three levels the valid indices are 0 to 2, so 3 is the first one past the end.
  for (int bad : {-1, 3, 99}) {
    QualitySettings::SetQualityLevel(bad, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << bad;
  }
}

TEST_F(QualitySettingsTest, BrokenTextIsRefusedAndValuesAreClampedOnLoad) {
  QualitySettings::Reload();
  std::string error;
  EXPECT_FALSE(QualitySettings::LoadFromJson("{\"levels\": []}", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(QualitySettings::LoadFromJson("not json", &error));
  // A refused text must leave the earlier list whole, here the three authored levels.
  EXPECT_EQ(QualitySettings::levels().size(), 3u);
  ASSERT_TRUE(QualitySettings::LoadFromJson(
      R"({"default": 7, "levels": [{"name": "Only", "resolutionScale": 9, "msaa": 3}]})", &error));
  // The one-entry list leaves 0 as the only valid index, so a default of 7 ends there. Likewise a
  // scale of 9 comes down to 1 and 3 samples become 2.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale, 1.0f);
  EXPECT_EQ(QualitySettings::current().msaa, 2);
}

}  // namespace
}  // namespace sky
