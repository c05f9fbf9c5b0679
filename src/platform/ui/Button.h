#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sky {

// A push button: a click (press and release on the button) runs the `onClick` handlers
// while the button is usable.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClicked(const PointerEvent& e) override;
};

}  // namespace sky
