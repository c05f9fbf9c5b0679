#pragma once

#include <string>
#include <vector>

namespace sky {

// Authored tuning record (texture and material names); nothing reads it.
class CarTuneInfo {
 public:
  std::string _name;
  std::string _IDcar;
  std::vector<std::string> _skins;
  std::vector<std::string> _materials;
};

}  // namespace sky
