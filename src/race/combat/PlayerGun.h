#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

// The player's automatic gun (declarations the survival side needs; the gun component
// fills in the rest).
class PlayerGun : public Component {
 public:
  // Raised with the energy cost (1) of every bullet fired.
  static inline StaticCallback<int> _changeHP;
};

}  // namespace sky
