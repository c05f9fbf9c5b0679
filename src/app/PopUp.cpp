/*
 * Writes the animator's boolean from the enable and disable callbacks; without an animator both do
 * nothing.
 */
#include "app/PopUp.h"

namespace sky {

void PopUp::OnEnabled() {
  if (Animator* anim = _anim.get()) anim->SetBool(kOpenParameter, true);
}

void PopUp::OnDisabled() {
  if (Animator* anim = _anim.get()) anim->SetBool(kOpenParameter, false);
}

}  // namespace sky
