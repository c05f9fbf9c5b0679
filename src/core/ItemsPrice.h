#pragma once

#include <string>
#include <vector>

namespace sky {

// The gun-upgrade table of one car; the three lists are parallel.
class ItemsPrice {
 public:
  std::string _tag;
  int _index = 0;                   // car id; equals the entry's position in ItemPrice::_itemsData
  std::vector<float> _damage;       // damage added by upgrade k
  std::vector<float> _price;        // price of upgrade k
  std::vector<float> _timerReload;  // reload time once upgrade k is bought, seconds
};

}  // namespace sky
