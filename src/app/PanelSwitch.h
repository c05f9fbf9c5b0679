#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class Animator;

// Shows a panel while a boolean of its animator is on, and the controls under it (the one
// that opens it among them) while the panel is closed; the panel's own object cannot wake
// itself once hidden.
class PanelSwitch : public Component {
 public:
  Animator* _anim = nullptr;
  std::string _parameter;
  ObjectRef _panel;
  std::vector<ObjectRef> _openers;

  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace sky
