#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class EnergyBall;
class PlayerAbilities;
class SwipingPAD;
class TurnLeft;
class TurnRight;

// A bot that plays the race through the controls a player has: it holds the turn buttons,
// drags a finger on the swipe pad and clicks the shield ability, to keep the car lined up
// with the boss (the guns fire straight ahead), to pick up energy balls when the gun runs
// low, and to refill the shield when it is worn.
class Autopilot : public Component {
 public:
  static constexpr int kPadFinger = 91;      // finger ids no real touch uses
  static constexpr int kButtonFinger = 92;
  static constexpr float kDragPixels = 60.0f;

  TurnLeft* left = nullptr;
  TurnRight* right = nullptr;
  SwipingPAD* pad = nullptr;
  PlayerAbilities* abilities = nullptr;
  float deadZone = 0.4f;         // units of offset left alone
  int lowEnergy = 20;            // below this the bot goes for energy balls
  float ballLookAhead = 45.0f;   // how far ahead a ball is worth steering for
  float shieldRefill = 0.5f;     // shield fraction under which the shield ability is used
  bool takeSecondChance = false; // click the advert button after a defeat

  Autopilot() { balls_.reserve(64); }
  void OnFrame() override;

 private:
  GameObject* Car();
  bool FindTarget(const Vec3& car, Vec3& target);
  bool NearestBall(const Vec3& car, Vec3& target);
  void Steer(float dx, float dy);
  void Drag(int direction);
  void ClickWhenUsable();

  std::vector<EnergyBall*> balls_;
  ObjectRef car_;
  int padDirection_ = 0;
  bool padMoved_ = false;
  Vec2 padStart_;
  const char* pressing_ = nullptr;  // UI object whose click is half done
};

// Makes the race scene play itself: from now on every load of the race scene gets an
// Autopilot wired to its controls (also the race scene running now, if any).
void EnableAutopilot(Engine& engine);

}  // namespace sky
