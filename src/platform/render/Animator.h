#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace sky {

// A small state animator: named boolean parameters, each with a weight that follows it from 0
// to 1 over `transitionTime` (what a panel's slide or a window's opening reads), and a current
// state that plays from a normalised time 0..1 over `stateLength` seconds, looping.
// Unknown parameters read false; setting a new one adds it (at most kMaxParameters).
class Animator : public Component {
 public:
  static constexpr int kMaxParameters = 8;

  Animator() = default;
  explicit Animator(std::string defaultState) : defaultState(std::move(defaultState)) {}

  void OnEnabled() override;
  void OnFrame() override;

  std::string defaultState = "Idle";
  float speed = 1.0f;
  float stateLength = 1.0f;
  float transitionTime = 0.25f;
  // Runs on unscaled time (windows that open while the game is paused).
  bool useUnscaledTime = false;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // 0..1: how far the parameter's transition has gone toward its value (1 = fully true).
  float GetWeight(std::string_view name) const;

  // Plays a state from a normalised time (0..1).
  void Play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& stateName() const { return state_; }
  float normalizedTime() const { return normalizedTime_; }
  // Back to the initial state: parameters false, weights 0, the default state from 0.
  void Rebind();

  // Advances the weights and the state time by `dt` seconds.
  void Advance(float dt);

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    float weight = 0.0f;
  };
  const Parameter* Find(std::string_view name) const;

  std::array<Parameter, kMaxParameters> params_{};
  int paramCount_ = 0;
  std::string state_;
  float normalizedTime_ = 0.0f;
};

}  // namespace sky
