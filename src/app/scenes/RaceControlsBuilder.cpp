/*
 * Builds the race screen's controls: the canvas, a swipe pad with the frame-rate label, two turn
 * buttons and a keyboard component that drives the same three controls. The car is handed over
 * later, by a listener that runs when the spawner places one, so context.spawner must be set
 * before the call. The canvas is left in context for other builders.
 */
#include "app/KeyboardControls.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "race/player/Car.h"
#include "race/player/SpawnPlayer.h"
#include "race/player/SwipingPAD.h"
#include "race/player/TurnLeft.h"
#include "race/player/TurnRight.h"

namespace sky {
namespace {

// Authored layout of the race screen's steering controls, in the 1920 x 1080 reference:
// the turn buttons bottom left under the left thumb, the swipe pad on the right half.
const UiLayout kTurnLeftLayout = UiLayout::At({0.0f, 0.0f}, {190.0f, 190.0f}, {260.0f, 260.0f});
// 300 to the right of the left button; at a width of 260 that leaves a gap of 40.
const UiLayout kTurnRightLayout = UiLayout::At({0.0f, 0.0f}, {490.0f, 190.0f}, {260.0f, 260.0f});
// Anchored to the bottom-right corner, so x is negative towards the left.
const UiLayout kPadLayout = UiLayout::At({1.0f, 0.0f}, {-430.0f, 380.0f}, {760.0f, 640.0f});
const UiLayout kFpsLayout = UiLayout::At({0.0f, 1.0f}, {160.0f, -40.0f}, {280.0f, 60.0f});
const Color kButtonColor{0.1f, 0.9f, 1.0f, 0.35f};
const Color kPadColor{0.8f, 0.2f, 1.0f, 0.12f};

}  // namespace

void BuildRaceControls(Engine& e, RaceSceneContext& context) {
  e.CreateObject("EventSystem")->AddComponent<UiSystem>();
  GameObject* canvas = UiBuilder::MakeCanvas(e, "RaceCanvas");
  context.canvas = canvas;
  Node* root = &canvas->transform();

  Image* padImage = UiBuilder::MakeImage(e, "SwipePad", root, kPadLayout, "ui/pad", kPadColor);
  auto* pad = padImage->gameObject().AddComponent<SwipingPAD>();
  pad->_fps = UiBuilder::MakeLabel(e, "FpsLabel", root, kFpsLayout, "", 32);

  Image* leftImage = UiBuilder::MakeImage(e, "TurnLeft", root, kTurnLeftLayout, "ui/arrow_left", kButtonColor);
  Image* rightImage = UiBuilder::MakeImage(e, "TurnRight", root, kTurnRightLayout, "ui/arrow_right", kButtonColor);
  auto* left = leftImage->gameObject().AddComponent<TurnLeft>();
  auto* right = rightImage->gameObject().AddComponent<TurnRight>();
  // Each button refers to the other, so the links wait until both exist.
  left->_tr = right;
  right->_tl = left;

  auto* keys = e.CreateObject("KeyboardControls")->AddComponent<KeyboardControls>();
  keys->left = left;
  keys->right = right;
  keys->pad = pad;

  context.spawner->AddPlacedListener([left, right, pad](GameObject& car) {
    // Null if the placed car has no Car component; both buttons and the pad then get null.
    Car* motion = car.GetComponent<Car>();
    left->car = motion;
    right->car = motion;
    pad->_car = motion;
    pad->_player = &car.transform();
  });
}

}  // namespace sky
