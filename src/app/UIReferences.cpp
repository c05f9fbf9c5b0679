/*
 * The first register created stays; a duplicate's destruction leaves the reference to the first
 * intact.
 */
#include "app/UIReferences.h"

namespace sky {

void UIReferences::OnCreated() {
  if (_instance && _instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void UIReferences::OnDestroyed() {
  if (_instance.get() == this) _instance = nullptr;
}

}  // namespace sky
