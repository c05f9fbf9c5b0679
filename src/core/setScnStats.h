#pragma once

namespace sky {

// A skin received from an event.
class setScnStats {
 public:
  bool _isRecieved = false;
  int _skinID = 0;
};

}  // namespace sky
