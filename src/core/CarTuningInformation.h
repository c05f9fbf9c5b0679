#pragma once

#include <vector>

#include "core/CarTuneInfo.h"

namespace sky {

// Authored tuning catalogue; nothing reads it.
class CarTuningInformation {
 public:
  std::vector<CarTuneInfo> _bdCarSkins;
};

}  // namespace sky
