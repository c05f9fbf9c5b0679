/*
 * Moves parameter weights and a looping state time forward once per frame. SetBool only sets a
 * target and Play only sets the state and its time; Advance does the gradual work, on scaled or
 * unscaled time as chosen in OnFrame.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/engine/Time.h"
#include "platform/math/Mathf.h"

namespace sky {

void Animator::OnEnabled() {
  // A state already chosen, by an earlier Play for instance, survives enabling.
  if (state_.empty()) state_ = defaultState;
}

void Animator::OnFrame() { Advance(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime); }

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (int i = 0; i < paramCount_; ++i) {
    if (params_[static_cast<size_t>(i)].name == name) return &params_[static_cast<size_t>(i)];
  }
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  for (int i = 0; i < paramCount_; ++i) {
    Parameter& p = params_[static_cast<size_t>(i)];
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  // A full table drops the new parameter, which then keeps reading false with weight 0. Existing
  // ones can still be changed.
  if (paramCount_ == kMaxParameters) {
    Log::Format("animator: no room for parameter %.*s", static_cast<int>(name.size()), name.data());
    return;
  }
  Parameter& p = params_[static_cast<size_t>(paramCount_++)];
  p.name.assign(name);
  p.value = value;
  // A parameter added as true still starts at 0 and fades in through Advance.
  p.weight = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->value;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

float Animator::GetWeight(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->weight : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  state_.assign(state.empty() ? std::string_view(defaultState) : state);
  normalizedTime_ = mathf::Repeat(normalizedTime, 1.0f);
}

void Animator::Rebind() {
  // The parameters stay registered, so HasParameter remains true for them and their slots stay
  // taken.
  for (int i = 0; i < paramCount_; ++i) {
    params_[static_cast<size_t>(i)].value = false;
    params_[static_cast<size_t>(i)].weight = 0.0f;
  }
  state_ = defaultState;
  normalizedTime_ = 0.0f;
}

void Animator::Advance(float dt) {
  if (dt <= 0.0f || speed == 0.0f) return;
  // With dt 0.05, speed 1 and transitionTime 0.25 the step is 0.2, so a full change takes five
  // calls. A transitionTime of 0 snaps at once. The absolute value keeps weights moving toward
  // their targets when a negative speed runs the state backwards.
  float step = transitionTime > 0.0f ? dt * std::fabs(speed) / transitionTime : 1.0f;
  for (int i = 0; i < paramCount_; ++i) {
    Parameter& p = params_[static_cast<size_t>(i)];
    p.weight = mathf::MoveTowards(p.weight, p.value ? 1.0f : 0.0f, step);
  }
  if (stateLength > 0.0f) normalizedTime_ = mathf::Repeat(normalizedTime_ + dt * speed / stateLength, 1.0f);
}

}  // namespace sky
