#pragma once

#include "platform/engine/Component.h"

namespace sky {

// Puts the interface texts on the menu captions of the label register when it starts:
// settings captions 0..6, tab captions and panel titles 7..11, the upgrade button 12.
class TranslatorUI : public Component {
 public:
  void OnStarted() override;
};

}  // namespace sky
