#pragma once

#include <vector>

namespace sky {

// Root record of the owned-cars file: ids of the owned cars in order.
class SaveParametrs {
 public:
  std::vector<int> index;
};

}  // namespace sky
