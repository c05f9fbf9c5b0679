#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Writes its life-cycle moments to the debug log: "awake", "enable", "start", "disable".
class OnStarting : public Component {
 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
};

}  // namespace sky
