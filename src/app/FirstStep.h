#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// The welcome window of the first entry to the menu: shown when the component starts only
// while the preference store has no "FirstStep" key; confirming it stores the key, so it
// never shows again.
class FirstStep : public Component {
 public:
  static constexpr const char* kKey = "FirstStep";
  static constexpr size_t kWelcomeText = 23;

  Ref<Label> _welcome;
  ObjectRef _FirstWindow;

  void OnStarted() override;
  // Bound to the window's confirm button.
  void OkFirstStep();
};

}  // namespace sky
