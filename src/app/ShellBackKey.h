#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class MainUI;

// Escape (the Back key) closes the shell's open windows before it means Back: the run-results
// window, the account window, then the settings panel, one a press. A press it uses is
// swallowed, so the menu stays, even when the menu's Back handling already saw the key this
// frame (its pending close is called off).
class ShellBackKey : public Component {
 public:
  std::vector<ObjectRef> _windows;  // topmost first
  MainUI* _settings = nullptr;

  void OnFrame() override;

 private:
  bool CloseOne();
};

}  // namespace sky
