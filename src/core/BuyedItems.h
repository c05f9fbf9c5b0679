#pragma once

#include <vector>

namespace sky {

// Bought gun upgrades of one car: one flag per upgrade, 1 = bought.
// Also the record class of the upgrades file.
class BuyedItems {
 public:
  int _ID = 0;
  std::vector<int> _dmageID;
};

}  // namespace sky
