#pragma once

#include <vector>

namespace sky {

// Authored upgrade record held by the gun-upgrade shop's holder; nothing reads it.
class GunUpgrades {
 public:
  int _ID = 0;
  std::vector<float> _damage;
  std::vector<float> _price_D;
  std::vector<float> _timer;
  std::vector<float> _price_T;
};

}  // namespace sky
