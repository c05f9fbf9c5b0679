/*
 * Checks an Animator without any graphics: named booleans, the weights that ease after them, and
 * the playing state's phase, each driven by hand through Advance.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"

namespace sky {
namespace {

TEST(Animator, BooleansReadBackAndUnknownOnesAreFalse) {
  Animator a;
  EXPECT_FALSE(a.GetBool("openPop"));
  EXPECT_FALSE(a.HasParameter("openPop"));
  a.SetBool("openPop", true);
  a.SetBool("GetSettings", false);
  EXPECT_TRUE(a.GetBool("openPop"));
  EXPECT_FALSE(a.GetBool("GetSettings"));
  EXPECT_TRUE(a.HasParameter("GetSettings"));
}

TEST(Animator, WeightFollowsTheBooleanOverTheTransitionTime) {
  Animator a;
  a.transitionTime = 0.5f;
  a.SetBool("OpenCarSettings", true);
  a.Advance(0.25f);
  // Half of the 0.5 s transition has passed, so the weight is 0.25 / 0.5 = 0.5; the longer step
  // after it must stop at 1.
  EXPECT_NEAR(a.GetWeight("OpenCarSettings"), 0.5f, 1e-5f);
  a.Advance(1.0f);
  EXPECT_FLOAT_EQ(a.GetWeight("OpenCarSettings"), 1.0f);
  a.SetBool("OpenCarSettings", false);
  a.Advance(0.5f);
  EXPECT_FLOAT_EQ(a.GetWeight("OpenCarSettings"), 0.0f);
}

TEST(Animator, PlayFromARandomPhaseAndRebindToTheInitialState) {
  Animator a("Spin");
  a.stateLength = 2.0f;
  a.Play("Spin", 0.75f);
  a.Advance(1.0f);  // half the state
  // Phase 0.75 plus 1.0 / 2.0 gives 1.25, which wraps to 0.25.
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f);
  a.SetBool("openPop", true);
  a.Advance(1.0f);
  a.Rebind();
  EXPECT_EQ(a.stateName(), "Spin");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
  EXPECT_FALSE(a.GetBool("openPop"));
  EXPECT_FLOAT_EQ(a.GetWeight("openPop"), 0.0f);
}

}  // namespace
}  // namespace sky
