/*
 * Turns pointer clicks into onClick calls, dropping them while IsInteractable is false.
 */
#include "platform/ui/Button.h"

namespace sky {

void Button::OnPointerClicked(const PointerEvent&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace sky
