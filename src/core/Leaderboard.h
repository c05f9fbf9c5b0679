#pragma once

#include <string>
#include <vector>

#include "core/RunResult.h"

namespace sky {

// The player's ten best won runs, best first (the longest distance; on a tie the higher
// rating, then the earlier run), kept in data folder + "/gamesettings/as/leaders.json":
//   {"runs": [{"distance": 1234.5, "damage": 900, "rating": 0.21, "date": "2026-12-24"}, ...]}
// The file is replaced atomically, so a crash leaves the old board or the new one. A missing
// file is an empty board; a damaged one is logged, read as empty and kept beside as
// "leaders.json.damaged" before the next won run writes a new board.
class Leaderboard {
 public:
  static constexpr size_t kSize = 10;
  static constexpr const char* kFolder = "/gamesettings/as/";
  static constexpr const char* kFile = "leaders.json";

  std::vector<RunResult> runs;

  static std::string Path();
  static Leaderboard Load();
  bool Save() const;
  // Places the run by its rank and keeps the best kSize; false when it did not make the board.
  bool Add(const RunResult& run);

  std::string ToJson() const;
  // False (board unchanged) when the text is not a board.
  bool FromJson(const std::string& text, std::string* error);
};

}  // namespace sky
