#pragma once

#include <vector>

#include "core/ListScreens.h"

namespace sky {

// The loading-screen pictures; the received ones are the first entries.
class ScreenBase {
 public:
  std::vector<ListScreens> _BDScreens;
};

}  // namespace sky
