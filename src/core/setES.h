#pragma once

namespace sky {

// Saved state of one event.
class setES {
 public:
  bool _isActive = false;
  int _id = 0;
};

}  // namespace sky
