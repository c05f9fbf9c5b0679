#pragma once

#include <vector>

#include "core/CarBaseInfo.h"

namespace sky {

// The car catalogue.
class CarBase {
 public:
  std::vector<CarBaseInfo> _bdCar;

  // The single car whose `_id` is `id`; throws DataError when none or several match.
  CarBaseInfo& SingleById(int id);
  const CarBaseInfo& SingleById(int id) const;
};

}  // namespace sky
