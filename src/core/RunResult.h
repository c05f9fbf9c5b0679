#pragma once

#include <optional>
#include <string>

namespace sky {

// What one won run brought: filled by the race when the run's statistics are saved, shown by
// the menu that follows, then cleared.
struct RunResult {
  float money = 0.0f;     // money earned (hits and the win)
  int hits = 0;           // player bullets that hit an enemy
  float distance = 0.0f;  // distance flown, world units (metres)
  float damage = 0.0f;    // damage dealt
  float rating = 0.0f;    // rating gained
  std::string date;       // local date of the run, "YYYY-MM-DD"

  // The last won run not yet shown by the menu; outlives the scene load between them.
  static std::optional<RunResult> _last;
};

inline std::optional<RunResult> RunResult::_last;

}  // namespace sky
