/*
 * Writes the leaderboard into a fixed grid of labels, one run per row in the order the board
 * gives. Enabling the page loads the file and passes the result to Show, which can also be given a
 * board directly.
 */
#include "app/LeaderboardPanel.h"

#include <cmath>
#include <cstdio>

#include "app/ShellTexts.h"
#include "core/SOGamePlayer.h"

namespace sky {

void LeaderboardPanel::OnEnabled() { Show(Leaderboard::Load()); }

void LeaderboardPanel::Show(const Leaderboard& board) {
  std::string metres = ShellTexts::Text(ShellTexts::kMetres, "m");
  for (size_t i = 0; i < _rows.size(); ++i) {
    // Starts empty for each row, so rows past the last run are blanked and keep nothing from an
    // earlier showing.
    std::array<std::string, kColumns> texts;
    if (i < board.runs.size()) {
      const RunResult& run = board.runs[i];
      char number[32];
      texts[0] = std::to_string(i + 1);
      // Rounding down first matters because %.0f rounds to nearest: 1234.7 shows as 1234, not
      // 1235.
      std::snprintf(number, sizeof number, "%.0f", std::floor(static_cast<double>(run.distance)));
      texts[1] = std::string(number) + " " + metres;
      std::snprintf(number, sizeof number, "%.0f", std::floor(static_cast<double>(run.damage)));
      texts[2] = number;
      texts[3] = SOGamePlayer::TwoDecimals(run.rating);
      texts[4] = run.date;
    }
    for (size_t c = 0; c < kColumns; ++c) {
      if (Label* label = _rows[i][c].get()) label->SetText(texts[c]);
    }
  }
  if (Label* empty = _empty.get()) empty->gameObject().SetActive(board.runs.empty());
}

}  // namespace sky
