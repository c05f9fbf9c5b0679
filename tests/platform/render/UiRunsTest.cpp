#include "platform/render/UiRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// A quad of a kind ('a', 'b', 'c' are three programs) over a rectangle, tagged by its number.
struct Q {
  char kind;
  float x0, y0, x1, y1;
};

struct RunsCase {
  const char* name;
  std::vector<Q> quads;
  std::string runs;  // the kind of each run in drawing order
};

class UiRunsTest : public ::testing::TestWithParam<RunsCase> {};

// Quads go into as few runs as overlaps allow, and drawing the runs in order paints every
// overlapping pair in the order the quads came.
TEST_P(UiRunsTest, GathersQuadsWithoutReorderingOverlaps) {
  const RunsCase& c = GetParam();
  UiRuns runs;
  runs.Reserve(64, 8);
  for (int pass = 0; pass < 2; ++pass) {  // a second frame after Clear gives the same runs
    runs.Clear();
    for (size_t i = 0; i < c.quads.size(); ++i) {
      const Q& q = c.quads[i];
      runs.Begin({static_cast<uint8_t>(q.kind - 'a'), 0, true}, q.x0, q.y0, q.x1, q.y1);
      for (int v = 0; v < 6; ++v) runs.Add({static_cast<float>(i), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    const std::vector<UiVertex>& ordered = runs.Order();
    std::string kinds;
    for (const UiRuns::Run& r : runs.runs()) kinds += static_cast<char>('a' + r.key.program);
    EXPECT_EQ(kinds, c.runs);
    ASSERT_EQ(ordered.size(), c.quads.size() * 6);
    // Where each quad landed in the drawing order.
    std::vector<size_t> position(c.quads.size());
    for (size_t k = 0; k < ordered.size(); k += 6) position[static_cast<size_t>(ordered[k].x)] = k;
    for (size_t i = 0; i < c.quads.size(); ++i) {
      for (size_t j = i + 1; j < c.quads.size(); ++j) {
        const Q &a = c.quads[i], &b = c.quads[j];
        bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
        if (overlap) {
          EXPECT_LT(position[i], position[j]) << "quads " << i << " and " << j;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiRunsTest,
    ::testing::Values(
        // Buttons with their captions side by side: one run of frames, one of text.
        RunsCase{"side_by_side", {{'a', 0, 0, 10, 10}, {'b', 2, 2, 8, 8}, {'a', 20, 0, 30, 10}, {'b', 22, 2, 28, 8}}, "ab"},
        // An icon over a plain centre over a frame: the icon cannot go under the centre.
        RunsCase{"stacked", {{'a', 0, 0, 10, 10}, {'b', 2, 2, 8, 8}, {'a', 3, 3, 7, 7}}, "aba"},
        // A later quad joins an earlier run only past runs it does not touch.
        RunsCase{"blocked", {{'a', 0, 0, 10, 10}, {'b', 20, 0, 30, 10}, {'c', 0, 20, 10, 30}, {'a', 25, 5, 35, 15}}, "abca"},
        RunsCase{"passes_by", {{'a', 0, 0, 10, 10}, {'b', 20, 0, 30, 10}, {'c', 0, 20, 10, 30}, {'a', 40, 40, 50, 50}}, "abc"},
        // Edges that only touch do not overlap.
        RunsCase{"touching", {{'a', 0, 0, 10, 10}, {'b', 10, 0, 20, 10}, {'a', 20, 0, 30, 10}}, "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
