/*
 * Pins down the conventions of the rotation and vector types: angles in degrees, the order of the
 * Euler axes, the signs of angles and the tolerance of equality. Rotations are mostly checked by
 * turning a known axis or by reading the angles back, not by comparing raw components.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"

namespace sky {
namespace {

// The angles given to Quat::Euler and those expected from EulerAngles, which may differ by whole
// turns.
struct EulerCase {
  Vec3 in;
  Vec3 readBack;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
  const EulerCase& c = GetParam();
  Vec3 e = Quat::Euler(c.in).EulerAngles();
  EXPECT_NEAR(e.x, c.readBack.x, 1e-2f);
  EXPECT_NEAR(e.y, c.readBack.y, 1e-2f);
  EXPECT_NEAR(e.z, c.readBack.z, 1e-2f);
}

// Angles outside the range come back shifted by a turn: -15 gives 345, -90 gives 270 and 370 gives
// 10.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-15, 0, 0}, {345, 0, 0}}, EulerCase{{0, 0, -15}, {0, 0, 345}},
                                           EulerCase{{0, 370, 0}, {0, 10, 0}}, EulerCase{{45, -90, 170}, {45, 270, 170}}));

TEST(QuatTest, EulerAppliesZThenXThenY) {
  Quat q = Quat::Euler(90, 90, 0);
  // Rotating forward: x by 90 points it down, then y by 90 keeps it down.
  EXPECT_EQ(q * Vec3::Forward(), Vec3::Down());
  Quat r = Quat::Euler(0, 90, 90);
  // Up rolled about z by 90 points left, then turned about y by 90 points forward.
  EXPECT_EQ(r * Vec3::Up(), Vec3::Forward());
}

TEST(QuatTest, LerpIsNormalisedAndTakesTheShortArc) {
  Quat a = Quat::Identity();
  Quat b = Quat::Euler(0, 90, 0);
  Quat half = Quat::Lerp(a, b, 0.5f);
  EXPECT_NEAR(half.EulerAngles().y, 45.0f, 1e-3f);
  // Negating all four components leaves the rotation unchanged but makes the dot product with a
  // negative. Lerp has to flip the sign first; a plain blend would end at -135 degrees instead of
  // 45.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(Quat::Lerp(a, negB, 0.5f) == half);
  EXPECT_TRUE(Quat::Lerp(a, b, 2.0f) == b);  // t is clamped
  // Slerp turns at a constant rate, so a quarter of 90 is 22.5. A normalised Lerp would give about
  // 21.6, well outside the tolerance.
  EXPECT_NEAR(Quat::Slerp(a, b, 0.25f).EulerAngles().y, 22.5f, 1e-3f);
}

TEST(QuatTest, LookRotationAndSignedAngles) {
  Quat q = Quat::LookRotation({1, 0, 0});
  EXPECT_EQ(q * Vec3::Forward(), Vec3::Right());
  EXPECT_NEAR(q.EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f, 1e-3f);
}

TEST(Vec3Test, EqualityIsApproximateBelowOneHundredThousandth) {
  EXPECT_TRUE((Vec3{1, 2, 3}) == (Vec3{1, 2, 3.000005f}));
  EXPECT_FALSE((Vec3{1, 2, 3}) == (Vec3{1, 2, 3.0001f}));
  // A vector this short has no usable direction, so it becomes zero instead of unit length.
  EXPECT_EQ((Vec3{0, 0, 0.000001f}).Normalized(), Vec3::Zero());
}

}  // namespace
}  // namespace sky
