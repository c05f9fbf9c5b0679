#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// Hands the start-up scene's countdown label to the buff countdown.
class TimerLink : public Component {
 public:
  static inline StaticCallback<Label*> _setLink;
  Ref<Label> _LinkText;

  void OnStarted() override;
};

}  // namespace sky
