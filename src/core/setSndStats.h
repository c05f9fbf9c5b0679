#pragma once

namespace sky {

// One music track received from an event.
class setSndStats {
 public:
  int id = 0;
  bool _isRecieve = false;
};

}  // namespace sky
