#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace sky {
namespace {

using Clock = FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

Clock::time_point At(double ms) {
  return Clock::time_point{} + std::chrono::hours(1) + std::chrono::duration_cast<Clock::duration>(Ms(ms));
}

double MsOf(Clock::time_point t) { return Ms(t - At(0)).count(); }

struct Step {
  double endMs;  // when a frame ended
  int fps;
  double dueMs;  // when the next one may start
};

struct PacerCase {
  const char* name;
  std::vector<Step> steps;
};

class FramePacerTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, NextFrameIsDueOnTheGrid) {
  FramePacer pacer;
  for (const Step& s : GetParam().steps) {
    EXPECT_NEAR(MsOf(pacer.Next(At(s.endMs), s.fps)), s.dueMs, 0.01) << "frame ending at " << s.endMs;
  }
}

constexpr double kP = 1000.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        // Short frames wait for their slot; the slots keep the period, whatever the work took.
        PacerCase{"early", {{0, 60, 0}, {3, 60, kP}, {kP + 10, 60, 2 * kP}, {2 * kP + 1, 60, 3 * kP}}},
        // A frame that missed its slot starts at once, and the next slot is still on the grid.
        PacerCase{"slightly_late", {{0, 60, 0}, {kP + 5, 60, kP + 5}, {kP + 6, 60, 2 * kP}}},
        // A stall of more than a period starts a new grid instead of a burst of catch-up frames.
        PacerCase{"stall", {{0, 60, 0}, {500, 60, 500}, {502, 60, 500 + kP}}},
        // No target: never waits; a target set later starts its grid at that frame.
        PacerCase{"unpaced", {{0, -1, 0}, {3, 0, 3}, {5, 30, 5}, {10, 30, 5 + 2 * kP}}},
        // A new rate starts its own grid.
        PacerCase{"rate_change", {{0, 60, 0}, {5, 60, kP}, {kP + 1, 30, kP + 1}, {kP + 2, 30, 3 * kP + 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
