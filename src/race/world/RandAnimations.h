#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class Animator;

// Starts its animator's default state from a random normalised time, so that copies of one
// animated object do not move in step.
class RandAnimations : public Component {
 public:
  Animator* anim = nullptr;

  void OnStarted() override;
};

}  // namespace sky
