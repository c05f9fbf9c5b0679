#pragma once

#include <string>

namespace sky {

// The request an advert is loaded with. The local provider needs no options.
struct AdsRequest {
  static AdsRequest Default() { return {}; }
};

// What a failed load or show reports.
struct AdsError {
  std::string message;
};

// What an earned reward reports (the game ignores both values).
struct AdsReward {
  std::string type = "reward";
  double amount = 1.0;
};

}  // namespace sky
