/*
 * Checks how a board ranks won runs and how it outlives the process. Runs go in through Add, which
 * keeps the list sorted and cut to its size, and then travel through Save and Load or through
 * ToJson and FromJson before they are compared. The test that touches the disk creates its
 * temporary data folder first, because Path, Load and Save are given no folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Leaderboard.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Damage is derived from the distance, so a run read back can be checked on it too: 1234.5 gives
// 617.25.
RunResult WonRun(float distance, float rating, const char* date = "2026-12-24") {
  RunResult r;
  r.distance = distance;
  r.rating = rating;
  r.damage = distance / 2.0f;
  r.date = date;
  return r;
}

std::vector<float> Distances(const Leaderboard& board) {
  std::vector<float> d;
  for (const RunResult& r : board.runs) d.push_back(r.distance);
  return d;
}

TEST(Leaderboard, KeepsTheTenLongestRunsBestFirst) {
  Leaderboard board;
  // Twelve runs compete for ten places, in mixed order: 100 and 200 drop out and 300 becomes the
  // last.
  float order[] = {500, 1200, 300, 800, 1500, 100, 900, 1100, 700, 400, 1000, 200};
  for (float d : order) board.Add(WonRun(d, d / 1000));
  EXPECT_EQ(Distances(board), (std::vector<float>{1500, 1200, 1100, 1000, 900, 800, 700, 500, 400, 300}));
  // 250 is below the last place, so Add returns false. 1600 then pushes out 300, which leaves 400
  // at the end.
  EXPECT_FALSE(board.Add(WonRun(250, 0)));  // not among the ten
  EXPECT_TRUE(board.Add(WonRun(1600, 0)));
  EXPECT_EQ(board.runs.size(), Leaderboard::kSize);
  EXPECT_EQ(board.runs.front().distance, 1600);
  EXPECT_EQ(board.runs.back().distance, 400);
}

TEST(Leaderboard, ATieGoesToTheHigherRatingThenTheEarlierRun) {
  Leaderboard board;
  // The dates serve as labels here. "first" and "third" are equal in distance and rating, so only
  // the order of adding separates them.
  board.Add(WonRun(1000, 0.1f, "first"));
  board.Add(WonRun(1000, 0.3f, "second"));
  board.Add(WonRun(1000, 0.1f, "third"));
  ASSERT_EQ(board.runs.size(), 3u);
  EXPECT_EQ(board.runs[0].date, "second");
  EXPECT_EQ(board.runs[1].date, "first");
  EXPECT_EQ(board.runs[2].date, "third");
}

TEST(Leaderboard, SavedBoardReadsBackAndADamagedFileReadsAsEmptyAndStays) {
  test::TempDataFolder data;
  EXPECT_TRUE(Leaderboard::Load().runs.empty());  // no file yet
  Leaderboard board;
  board.Add(WonRun(1234.5f, 0.21f, "2026-12-23"));
  board.Add(WonRun(99.25f, 0.01f, "2026-12-24"));
  ASSERT_TRUE(board.Save());
  Leaderboard read = Leaderboard::Load();
  ASSERT_EQ(read.runs.size(), 2u);
  EXPECT_FLOAT_EQ(read.runs[0].distance, 1234.5f);
  EXPECT_FLOAT_EQ(read.runs[0].damage, 1234.5f / 2.0f);
  EXPECT_FLOAT_EQ(read.runs[0].rating, 0.21f);
  EXPECT_EQ(read.runs[1].date, "2026-12-24");

  // The second text is valid JSON, but its run has only a distance. One incomplete run makes the
  // whole board read as empty.
  for (const char* damaged : {"", "{\"runs\": [{\"distance\": 1}]}", "{\"runs\": 3}", "\x01\x02garbage"}) {
    ASSERT_TRUE(FileSystem::WriteFileAtomic(Leaderboard::Path(), std::string(damaged)));
    Log::StartCapture();
    EXPECT_TRUE(Leaderboard::Load().runs.empty()) << damaged;
    EXPECT_NE(Log::StopCapture().find("leaderboard"), std::string::npos) << damaged;
    // Loading must leave the damaged bytes in place; only a later Save may replace them.
    EXPECT_EQ(*FileSystem::ReadTextFile(Leaderboard::Path()), damaged);
  }
  // The next won run writes a new board; the damaged one is kept beside it.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(Leaderboard::Path(), std::string("{\"runs\": 7}")));
  Leaderboard next = Leaderboard::Load();
  next.Add(WonRun(500, 0.05f));
  ASSERT_TRUE(next.Save());
  EXPECT_EQ(Leaderboard::Load().runs.size(), 1u);
  // Each different damaged board has its own copy: ".damaged", then ".damaged.1", ...
  bool keptAll = false;
  // Other damaged texts were loaded from this folder before, so this copy may carry a number. The
  // first eight names are tried and the content decides.
  for (int n = 0; n < 8 && !keptAll; ++n) {
    std::string copy = Leaderboard::Path() + ".damaged" + (n ? "." + std::to_string(n) : std::string());
    std::optional<std::string> kept = FileSystem::ReadTextFile(copy);
    keptAll = kept && *kept == "{\"runs\": 7}";
  }
  EXPECT_TRUE(keptAll) << "the last damaged board was not kept";
}

TEST(Leaderboard, AnOverlongFileKeepsItsTenBest) {
  Leaderboard many;
  // The runs are pushed straight into the list, because Add would already cut it to ten. They lie
  // in rising order, so the reader has to sort as well as cut: 14 down to 5 remain.
  for (int i = 0; i < 15; ++i) many.runs.push_back(WonRun(static_cast<float>(i), 0));
  Leaderboard read;
  ASSERT_TRUE(read.FromJson(many.ToJson(), nullptr));
  ASSERT_EQ(read.runs.size(), Leaderboard::kSize);
  EXPECT_EQ(read.runs.front().distance, 14);
  EXPECT_EQ(read.runs.back().distance, 5);
}

}  // namespace
}  // namespace sky
