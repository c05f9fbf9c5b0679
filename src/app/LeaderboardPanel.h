#pragma once

#include <array>

#include "core/Leaderboard.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// The leaderboard page: the player's ten best won runs from the leaderboard file, read each
// time the page opens; a line says so while there is none.
class LeaderboardPanel : public Component {
 public:
  static constexpr size_t kColumns = 5;  // rank, distance, damage, rating, date

  std::array<std::array<Ref<Label>, kColumns>, Leaderboard::kSize> _rows;
  Ref<Label> _empty;

  void OnEnabled() override;

  void Show(const Leaderboard& board);
};

}  // namespace sky
