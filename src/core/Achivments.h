#pragma once

#include <string>
#include <vector>

namespace sky {

// Game-services achievement keys; entry i is reported when car id i is bought.
class Achivments {
 public:
  std::vector<std::string> _Achives;
};

}  // namespace sky
