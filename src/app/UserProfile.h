#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace sky {

// The account window's two fixed texts: the invitation to register (entry 24) and the thanks
// once an address is registered (entry 25).
class UserProfile : public Component {
 public:
  static constexpr size_t kInfoText = 24;
  static constexpr size_t kSavedText = 25;

  Ref<Label> _labInfo;
  Ref<Label> _saveInfo;
  Ref<InputField> _emailText;

  void OnStarted() override;
  // Writes the typed address to the log.
  void OnClickSave();
};

}  // namespace sky
