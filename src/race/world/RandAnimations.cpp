/*
 * Looks up the animator once at start; without one on the object, nothing is played.
 */
#include "race/world/RandAnimations.h"

#include "platform/render/Animator.h"

namespace sky {

void RandAnimations::OnStarted() {
  anim = GetComponent<Animator>();
  if (!anim) return;
  anim->Play(anim->defaultState, engine().random().Range(0.0f, 1.0f));
}

}  // namespace sky
