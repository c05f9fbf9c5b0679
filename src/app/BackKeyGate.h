#pragma once

namespace sky {

// The Back key (Escape) once a menu screen has used it (to close a pop-up or a page):
// it then means nothing else until it is released.
class BackKeyGate {
 public:
  static inline bool swallowed = false;
};

}  // namespace sky
