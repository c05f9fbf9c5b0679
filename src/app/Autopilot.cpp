/*
 * Drives the player's car by working the same controls a player touches. On each frame the bot
 * finishes or starts a button click, picks a target and steers toward it with the turn buttons and
 * a simulated finger on the swipe pad, then considers the shield ability. Clicks and drags are
 * spread over several frames, so pressing_ and the pad fields carry their progress from one frame
 * to the next. EnableAutopilot attaches a bot whenever the race scene loads.
 */
#include "app/Autopilot.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "race/combat/EnergyBall.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/Health.h"
#include "race/combat/PlayerAbilities.h"
#include "race/enemies/Boss.h"
#include "race/player/SwipingPAD.h"
#include "race/player/TurnLeft.h"
#include "race/player/TurnRight.h"

namespace sky {
namespace {
constexpr int kRaceScene = 2;
constexpr float kBallBehind = 2.0f;  // a ball this far behind the car's nose is passed
}  // namespace

void Autopilot::OnFrame() {
  // Comes before the pause check, because the advert button is clicked while time stands still and
  // a press made just before a pause still has to be released.
  ClickWhenUsable();
  if (engine().timeScale() == 0.0f) return;  // paused: the pop-up is up
  GameObject* car = Car();
  if (!car) return;
  Vec3 position = car->transform().position();
  Vec3 target;
  if (!FindTarget(position, target)) {
    // With nothing to aim at, the turn buttons and the finger are let go; otherwise the last
    // steering would stay in force.
    Steer(0.0f, 0.0f);
    return;
  }
  Steer(target.x - position.x, target.y - position.y);
  EnergyHP* protection = car->GetComponent<EnergyHP>();
  // One finger id serves all button clicks, so no new press starts while another awaits its
  // release.
  if (abilities && protection && protection->_energyLevel &&
      protection->_energyLevel->fillAmount() < shieldRefill && !pressing_) {
    Button* shield = abilities->ButtonOf(PlayerAbilities::kShield);
    if (shield && shield->IsInteractable() && UiSystem::PressOn(engine(), shield->gameObject().name(), kButtonFinger)) {
      // ClickWhenUsable releases by this name in the next frame, so the shield button's object
      // must carry it.
      pressing_ = "AbilityShield";
    }
  }
}

// The player's car, kept while it stays the active "Player".
GameObject* Autopilot::Car() {
  GameObject* car = car_.get();
  if (!car || !car->activeInHierarchy() || car->tag() != "Player") {
    car = engine().FindWithTag("Player");
    car_ = car;
  }
  return car;
}

// Health, Boss and EnergyBall are final classes: the engine finds them in their own lists
// instead of testing every component of the scene.
bool Autopilot::FindTarget(const Vec3& car, Vec3& target) {
  Health* energy = engine().FindObjectOfType<Health>();
  // Low energy puts balls ahead of the boss: at the default limit 19 goes for a ball and 20 does
  // not. With no reachable ball the boss is still the target.
  if (energy && energy->_healthLev < lowEnergy && NearestBall(car, target)) return true;
  if (Boss* boss = engine().FindObjectOfType<Boss>()) {
    target = boss->transform().position();
    return true;
  }
  return NearestBall(car, target);
}

bool Autopilot::NearestBall(const Vec3& car, Vec3& target) {
  balls_.clear();
  engine().FindObjectsOfType<EnergyBall>(balls_);
  float best = 1e9f;
  for (EnergyBall* ball : balls_) {
    Vec3 p = ball->transform().position();
    float ahead = p.z - car.z;
    if (ahead < kBallBehind || ahead > ballLookAhead) continue;
    // Reachable: sideways speed is half the cruise speed, so an offset of half the distance ahead.
    float offset = std::fabs(p.x - car.x) + std::fabs(p.y - car.y);
    // A ball 30 units ahead may be at most 15 off, counting sideways and vertical offset together.
    if (offset > ahead * 0.5f) continue;
    // The lowest sum of distance and offset wins: 25 ahead and 1 off (26) beats 20 ahead and 8 off
    // (28).
    if (ahead + offset < best) {
      best = ahead + offset;
      target = p;
    }
  }
  return best < 1e9f;
}

void Autopilot::Steer(float dx, float dy) {
  // Offsets within the dead zone press neither button, which keeps the car from swinging around
  // the target.
  bool goLeft = dx < -deadZone;
  bool goRight = dx > deadZone;
  if (left) left->_pressed = goLeft;
  if (right) right->_pressed = goRight;
  Drag(dy > deadZone ? 1 : (dy < -deadZone ? -1 : 0));
}

// Plays one swipe over successive frames: a new direction puts the finger down at the pad's
// centre, the next call with the same direction moves it 60 pixels up or down, and after that it
// rests there. Direction 0 lifts it.
void Autopilot::Drag(int direction) {
  if (!pad) return;
  Input& input = engine().input();
  if (direction == padDirection_) {
    if (padDirection_ != 0 && !padMoved_) {
      input.QueueTouch(kPadFinger, TouchPhase::Moved, padStart_ + Vec2{0.0f, kDragPixels * static_cast<float>(padDirection_)});
      padMoved_ = true;
    }
    return;
  }
  // The old touch must end before a new one begins, since both use the same finger id.
  if (padDirection_ != 0) input.QueueTouch(kPadFinger, TouchPhase::Ended, padStart_);
  padDirection_ = direction;
  padMoved_ = false;
  if (direction == 0) return;
  const UiRect* rect = pad->GetComponent<UiRect>();
  if (!rect) return;
  padStart_ = rect->ScreenRect().center();
  input.QueueTouch(kPadFinger, TouchPhase::Began, padStart_);
}

void Autopilot::ClickWhenUsable() {
  if (pressing_) {
    // The press went in last frame: releasing on the same object completes the click.
    UiSystem::ReleaseOn(engine(), pressing_, kButtonFinger);
    pressing_ = nullptr;
    return;
  }
  if (takeSecondChance && engine().timeScale() == 0.0f && UiSystem::FindNamed(engine(), "AdsButton")) {
    if (UiSystem::PressOn(engine(), "AdsButton", kButtonFinger)) pressing_ = "AdsButton";
  }
}

void EnableAutopilot(Engine& engine) {
  // The controls are looked up anew for each race scene. The copy kept by the listener holds a
  // reference to the engine, so it must not be called after the engine is gone.
  auto attach = [&engine] {
    GameObject* bot = engine.CreateObject("Autopilot");
    auto* pilot = bot->AddComponent<Autopilot>();
    pilot->left = engine.FindObjectOfType<TurnLeft>();
    pilot->right = engine.FindObjectOfType<TurnRight>();
    pilot->pad = engine.FindObjectOfType<SwipingPAD>();
    pilot->abilities = engine.FindObjectOfType<PlayerAbilities>();
  };
  engine.AddSceneLoadedListener([attach](int index) {
    if (index == kRaceScene) attach();
  });
  if (engine.activeSceneIndex() == kRaceScene) attach();
}

}  // namespace sky
