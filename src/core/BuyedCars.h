#pragma once

#include <vector>

namespace sky {

// Ids of the owned cars in the order they were obtained.
class BuyedCars {
 public:
  std::vector<int> _myCars;
};

}  // namespace sky
