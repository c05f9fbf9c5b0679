#pragma once

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"

namespace sky {

// Plays a pop-up window's opening while the window is enabled: the animator's boolean
// "openPop" follows the component's enabled state.
class PopUp : public Component {
 public:
  static constexpr const char* kOpenParameter = "openPop";

  Ref<Animator> _anim;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace sky
