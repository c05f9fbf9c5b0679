#pragma once

#include <vector>

#include "core/ItemsPrice.h"

namespace sky {

// The gun-upgrade price catalogue, one table per car.
class ItemPrice {
 public:
  std::vector<ItemsPrice> _itemsData;
};

}  // namespace sky
