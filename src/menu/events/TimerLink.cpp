/*
 * Raises _setLink with its label on start, in scene 0 only.
 */
#include "menu/events/TimerLink.h"

namespace sky {

void TimerLink::OnStarted() {
  if (engine().activeSceneIndex() == 0) _setLink.Raise(_LinkText.get());
}

}  // namespace sky
