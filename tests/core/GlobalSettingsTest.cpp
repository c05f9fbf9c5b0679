/*
 * Checks that a reset puts the process-wide settings back to their first-start values, and that a
 * player's money and rating are shown rounded to two decimals.
 */
#include "core/GlobalSettings.h"

#include <gtest/gtest.h>

#include "core/SOGamePlayer.h"

namespace sky {
namespace {

TEST(GlobalSettings, FreshProcessDefaults) {
  // Two fields are moved off their defaults first, so that their checks show the reset at work and
  // not just untouched statics.
  GlobalSettings::_QualitySet = 3;
  GlobalSettings::_CarNameSelected = "Nova";
  GlobalSettings::ResetToDefaults();
  EXPECT_EQ(GlobalSettings::_playerSelectedCar, 0);
  EXPECT_TRUE(GlobalSettings::_PPS);
  EXPECT_TRUE(GlobalSettings::_FPS);
  EXPECT_TRUE(GlobalSettings::_SleepScreen);
  EXPECT_EQ(GlobalSettings::_QualitySet, 1);
  EXPECT_FLOAT_EQ(GlobalSettings::_SoundVolume, 0.3f);
  EXPECT_FLOAT_EQ(GlobalSettings::_FXVolume, 0.3f);
  EXPECT_FALSE(GlobalSettings::_CarNameSelected.has_value()) << "no car name until the garage sets one";
  EXPECT_EQ(GlobalSettings::_language, "EN");
  EXPECT_FALSE(GlobalSettings::_isBuff);
  EXPECT_FALSE(GlobalSettings::_isLogged);
  EXPECT_FALSE(GlobalSettings::_gamerEmail.has_value());
}

TEST(SOGamePlayer, MoneyAndRatingShowTwoDecimals) {
  struct Case { float cm; float rating; const char* money; const char* ratingText; };
  // 10.125 is exact in a float, so it is a true tie: it must go up to 10.13, where rounding half
  // to even would give 10.12.
  for (Case c : {Case{0, 0, "CM: 0.00", "Rating: 0.00"}, Case{12.5f, 0.05f, "CM: 12.50", "Rating: 0.05"},
                 Case{1234.567f, 3.1f, "CM: 1234.57", "Rating: 3.10"}, Case{10.125f, 0.0456f, "CM: 10.13", "Rating: 0.05"}}) {
    SOGamePlayer p;
    p._cm = c.cm;
    p._rating = c.rating;
    EXPECT_EQ(p.MoneyText(), c.money);
    EXPECT_EQ(p.RatingText(), c.ratingText);
  }
}

}  // namespace
}  // namespace sky
