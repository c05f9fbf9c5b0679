#pragma once

namespace sky {

// A decal received from an event.
class setDecStats {
 public:
  bool _isRecieved = false;
  int _skinID = 0;
};

}  // namespace sky
