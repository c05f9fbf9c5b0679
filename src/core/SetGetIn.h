#pragma once

#include <vector>

namespace sky {

// Root record of the statistics file: the player's statistics by index
// (0 money, 1 rating, 2 kills, 3 damage, 4 distance, 5 event distance,
// 6 event damage, 7 event kills). Created with 8 elements.
class SetGetIn {
 public:
  std::vector<float> _params = std::vector<float>(8, 0.0f);
};

}  // namespace sky
