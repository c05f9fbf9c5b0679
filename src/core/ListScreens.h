#pragma once

#include <string>

namespace sky {

// A loading-screen picture; `_screen` is a texture name.
class ListScreens {
 public:
  int _EventID = 0;
  int _ID = 0;
  bool _isActive = false;
  bool _isRecieve = false;
  std::string _screen;
};

}  // namespace sky
