/*
 * Checks hit testing, pointer events and the stock controls against a live engine with one 1920 x
 * 1080 canvas. Raycast and DescribeNamed are asked directly and see scene changes at once, while
 * touches, keys and typed text are only queued and take effect when a frame runs. So the input
 * tests follow one path: queue, run a frame, then read the journal, the click counter or the
 * control. Positions have their origin at the bottom-left corner. They are window pixels, which
 * equal canvas units until a test changes the screen size.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace sky {
namespace {

using test::PointerLog;
using test::UiScene;
using Journal = std::vector<std::string>;

// A 200 x 200 image centred on `centre` (canvas units, on the 1920 x 1080 canvas).
Image* Square(UiScene& s, const char* name, Vec2 centre, Node* parent = nullptr) {
  // The {0, 0} anchor measures `centre` from the parent's bottom-left corner, so it is a canvas
  // position only when the parent spans the canvas. Without a parent the image goes on the scene's
  // own canvas.
  return UiBuilder::MakeImage(s.engine, name, parent ? parent : s.root(),
                              UiLayout::At({0, 0}, centre, {200, 200}));
}

TEST(UiSystem, TopmostIsTheLaterSiblingAndTheHigherCanvas) {
  UiScene s;
  // The squares cover x 400 to 600 and 450 to 650, so 525 lies in both, 420 only in `under`, and
  // (900, 900) in neither.
  Image* under = Square(s, "under", {500, 500});
  Image* over = Square(s, "over", {550, 500});
  EXPECT_EQ(UiSystem::Raycast(s.engine, {525, 500}), &over->gameObject());
  EXPECT_EQ(UiSystem::Raycast(s.engine, {420, 500}), &under->gameObject());
  EXPECT_EQ(UiSystem::Raycast(s.engine, {900, 900}), nullptr);

  // No frame runs between the reorder and the next raycast, so the sibling order must be read
  // afresh on the query and not from a list built per frame.
  over->transform().SetAsFirstSibling();
  EXPECT_EQ(UiSystem::Raycast(s.engine, {525, 500}), &under->gameObject());

  // A canvas with a higher sorting order is on top, though it was made later or earlier.
  GameObject* front = UiBuilder::MakeCanvas(s.engine, "Front", 5);
  Image* popup = Square(s, "popup", {500, 500}, &front->transform());
  EXPECT_EQ(UiSystem::Raycast(s.engine, {525, 500}), &popup->gameObject());
  // At -1 the whole front canvas drops below the scene's canvas. `under` wins again because it is
  // still the last sibling there.
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(UiSystem::Raycast(s.engine, {525, 500}), &under->gameObject());
}

TEST(UiSystem, OnlyActiveEnabledRaycastTargetsAreHit) {
  UiScene s;
  Image* back = Square(s, "back", {500, 500});
  Image* front = Square(s, "front", {500, 500});
  // Each case breaks one condition for a hit and then restores it, so the cases stay independent
  // of their order.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  Case cases[] = {
      {"raycast target off", [&] { front->raycastTarget = false; }, [&] { front->raycastTarget = true; }},
      {"graphic disabled", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); }},
      {"object inactive", [&] { front->gameObject().SetActive(false); }, [&] { front->gameObject().SetActive(true); }},
      {"canvas inactive", [&] { s.canvas->SetActive(false); }, [&] { s.canvas->SetActive(true); }},
  };
  for (const Case& c : cases) {
    // Also proves that the previous case's undo worked; otherwise the next expectation would fail
    // for the wrong reason.
    ASSERT_EQ(UiSystem::Raycast(s.engine, {500, 500}), &front->gameObject()) << c.what;
    c.change();
    // Switching off the canvas takes `back` away together with `front`, so nothing is left to hit.
    // The other changes touch `front` alone and expose `back`.
    GameObject* expected = std::string(c.what) == "canvas inactive" ? nullptr : &back->gameObject();
    EXPECT_EQ(UiSystem::Raycast(s.engine, {500, 500}), expected) << c.what;
    c.undo();
  }
  // A label is no raycast target by default, so a caption never hides what lies below it.
  UiBuilder::MakeLabel(s.engine, "caption", s.root(), UiLayout::At({0, 0}, {500, 500}, {400, 400}), "Hi");
  EXPECT_EQ(UiSystem::Raycast(s.engine, {500, 500}), &front->gameObject());
}

// Pins the exact order of notifications, since a handler may rely on being entered before it is
// pressed and released before it is clicked. A lifted finger does not hover, so every sequence
// closes with "left".
TEST(UiSystem, ClickIsPressAndReleaseOnTheSameElement) {
  UiScene s;
  Journal j;
  Square(s, "a", {500, 500})->gameObject().AddComponent<PointerLog>(&j);
  Square(s, "b", {1000, 500})->gameObject().AddComponent<PointerLog>(&j);

  s.Tap({500, 500});
  EXPECT_EQ(j, (Journal{"a.entered", "a.pressed", "a.released", "a.clicked", "a.left"}));

  j.clear();
  // The finger slides from `a` to `b` while down. Entered and left follow its position, but the
  // pressed element stays `a` until the lift.
  s.Touch(0, TouchPhase::Began, {500, 500});
  s.Frame();
  s.Touch(0, TouchPhase::Moved, {1000, 500});
  s.Frame();
  s.Touch(0, TouchPhase::Ended, {1000, 500});
  s.Frame();
  // Released goes to the pressed element, but there is no click anywhere.
  EXPECT_EQ(j, (Journal{"a.entered", "a.pressed", "a.left", "b.entered", "a.released", "b.left"}));

  j.clear();
  s.Touch(0, TouchPhase::Began, {500, 500});
  s.Frame();
  // A cancelled touch still releases the element, so it can't stay stuck as pressed, but gives no
  // click even though the finger never moved off it.
  s.Touch(0, TouchPhase::Canceled, {500, 500});
  s.Frame();
  EXPECT_EQ(j, (Journal{"a.entered", "a.pressed", "a.released", "a.left"}));
}

// Both phases wait in the queue for a single frame. The system has to work through them in order;
// looking only at the finger's state at the end of the frame would lose the tap. The journal
// equals that of a tap spread over two frames.
TEST(UiSystem, TouchThatBeginsAndEndsBetweenFramesStillClicks) {
  UiScene s;
  Journal j;
  Square(s, "a", {500, 500})->gameObject().AddComponent<PointerLog>(&j);
  s.Touch(0, TouchPhase::Began, {500, 500});
  s.Touch(0, TouchPhase::Ended, {500, 500});
  s.Frame();
  EXPECT_EQ(j, (Journal{"a.entered", "a.pressed", "a.released", "a.clicked", "a.left"}));
}

// The pressed element is kept per finger index, so lifting finger 1 must neither release nor click
// what finger 0 holds.
TEST(UiSystem, FingersAreFollowedSeparately) {
  UiScene s;
  Journal j;
  Square(s, "left", {300, 300})->gameObject().AddComponent<PointerLog>(&j);
  Square(s, "right", {1600, 300})->gameObject().AddComponent<PointerLog>(&j);
  s.Touch(0, TouchPhase::Began, {300, 300});
  s.Touch(1, TouchPhase::Began, {1600, 300});
  s.Frame();
  EXPECT_EQ(s.system->pressedObject(0)->name(), "left");
  EXPECT_EQ(s.system->pressedObject(1)->name(), "right");
  // Drops the entries of both presses, whose order is not under test, so that only the lift of
  // finger 1 remains.
  j.clear();
  s.Touch(1, TouchPhase::Ended, {1600, 300});
  s.Frame();
  EXPECT_EQ(j, (Journal{"right.released", "right.clicked", "right.left"}));
  EXPECT_EQ(s.system->pressedObject(0)->name(), "left");
}

// The raycast returns the icon, a child drawn above the button, but an image handles no clicks.
// The event therefore climbs to the parent that does; without that, any picture on a button would
// make a dead spot.
TEST(UiSystem, EventsOfAnIconGoToTheButtonAroundIt) {
  UiScene s;
  Button* button = UiBuilder::MakeButton(s.engine, "button", s.root(), UiLayout::At({0, 0}, {500, 500}, {300, 120}));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  UiBuilder::MakeImage(s.engine, "icon", &button->transform(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {60, 60}));
  ASSERT_EQ(UiSystem::Raycast(s.engine, {500, 500})->name(), "icon");
  s.Tap({500, 500});
  EXPECT_EQ(clicks, 1);
}

// The picture follows the state: disabled, normal, pressed, then normal again. SetInteractable
// swaps it at once, with no frame in between, while the pressed picture appears once a frame has
// applied the touch.
TEST(UiSystem, UnusableButtonIgnoresClicksAndShowsItsDisabledPicture) {
  UiScene s;
  Button* button = UiBuilder::MakeButton(s.engine, "button", s.root(), UiLayout::At({0, 0}, {500, 500}, {300, 120}),
                                         "btn");
  button->pictureStates.pressedPicture = "btn_pressed";
  button->pictureStates.disabledPicture = "btn_off";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Image* image = button->GetComponent<Image>();

  button->SetInteractable(false);
  EXPECT_EQ(image->shownPicture(), "btn_off");
  s.Tap({500, 500});
  EXPECT_EQ(clicks, 0);

  button->SetInteractable(true);
  EXPECT_EQ(image->shownPicture(), "btn");
  s.Touch(0, TouchPhase::Began, {500, 500});
  s.Frame();
  EXPECT_EQ(image->shownPicture(), "btn_pressed");
  s.Touch(0, TouchPhase::Ended, {500, 500});
  s.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->shownPicture(), "btn");
}

// Touches arrive in window pixels and must be scaled to canvas units before the hit test. At half
// size the canvas point (1820, 980) is pixel (910, 490), and ScreenCentreOf has to return that
// same pixel. The screen size is shared by all scenes, which is why UiScene sets it on creation
// and restores it at the end.
TEST(UiSystem, ScreenPixelsFollowTheWindowSize) {
  UiScene s;
  Journal j;
  Square(s, "a", {1820, 980})->gameObject().AddComponent<PointerLog>(&j);  // near the top-right corner
  UiSystem::SetScreenSize({960, 540});                                      // half size: scale 0.5
  s.Tap({910, 490});
  EXPECT_EQ(j.size(), 5u);
  EXPECT_EQ(j[3], "a.clicked");
  auto centre = UiSystem::ScreenCentreOf(s.engine, "a");
  ASSERT_TRUE(centre);
  EXPECT_FLOAT_EQ(centre->x, 910);
  EXPECT_FLOAT_EQ(centre->y, 490);
}

// PressOn and ReleaseOn find an element by name and queue a touch of finger 0 at its centre. They
// return whether the element was found, not whether it got the event.
TEST(UiSystem, DriverPressAndReleaseGoThroughTheInput) {
  UiScene s;
  Button* button = UiBuilder::MakeButton(s.engine, "Race", s.root(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 120}));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_FALSE(UiSystem::PressOn(s.engine, "Nothing"));
  ASSERT_TRUE(UiSystem::PressOn(s.engine, "Race"));
  EXPECT_EQ(clicks, 0);  // queued, not yet applied
  s.Frame();
  EXPECT_EQ(s.system->pressedObject(0), &button->gameObject());
  // Half a second of held frames: the click must come from the release, not from the time spent
  // pressed.
  for (int i = 0; i < 30; ++i) s.Frame();  // a hold
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(UiSystem::ReleaseOn(s.engine, "Race"));
  s.Frame();
  EXPECT_EQ(clicks, 1);

  // The driver's press lands on whatever is on top at the element's centre.
  Square(s, "Cover", {960, 540});
  // The cover is a later sibling centred on the same point, (960, 540), so it takes the press. The
  // call still returns true because "Race" exists, yet the click count stays at 1.
  ASSERT_TRUE(UiSystem::PressOn(s.engine, "Race"));
  s.Frame();
  ASSERT_TRUE(UiSystem::ReleaseOn(s.engine, "Race"));
  s.Frame();
  EXPECT_EQ(clicks, 1);

  // An inactive element is not found.
  button->gameObject().SetActive(false);
  EXPECT_FALSE(UiSystem::PressOn(s.engine, "Race"));
}

// The element disappears while finger 0 holds it. ReleaseOn reports that it can't find it but must
// still end the touch, or the finger would stay down for whatever the driver does next.
TEST(UiSystem, ReleaseOfAVanishedElementStillLiftsTheFinger) {
  UiScene s;
  Image* a = Square(s, "a", {500, 500});
  ASSERT_TRUE(UiSystem::PressOn(s.engine, "a"));
  s.Frame();
  a->gameObject().SetActive(false);
  EXPECT_FALSE(UiSystem::ReleaseOn(s.engine, "a"));
  s.Frame();
  s.Frame();
  EXPECT_EQ(s.engine.input().touchCount(), 0);
  EXPECT_EQ(s.system->pressedObject(0), nullptr);
}

// Entries are keyed by object name. A button reports the text of its caption under its own name,
// and the Cyrillic strings check that UTF-8 comes through unchanged.
TEST(UiSystem, DescribeNamedListsTextsAndUsableFlags) {
  UiScene s;
  UiBuilder::MakeLabel(s.engine, "Title", s.root(), UiLayout::At({0.5f, 0.9f}, {0, 0}, {600, 80}), "Гараж");
  Button* buy = UiBuilder::MakeButton(s.engine, "Buy", s.root(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 100}),
                                      "buy", "Купить");
  buy->SetInteractable(false);
  Image* bar = UiBuilder::MakeImage(s.engine, "HealthBar", s.root(), UiLayout::At({0.1f, 0.1f}, {0, 0}, {300, 30}));
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  Label* hidden = UiBuilder::MakeLabel(s.engine, "Hidden", s.root(), UiLayout::Fill(), "x");
  hidden->gameObject().SetActive(false);

  nlohmann::json out;
  UiSystem::DescribeNamed(s.engine, out);
  EXPECT_EQ(out["Title"]["text"], "Гараж");
  EXPECT_EQ(out["Buy"]["text"], "Купить");
  EXPECT_EQ(out["Buy"]["usable"], false);
  EXPECT_EQ(out["Buy"]["picture"], "buy");
  EXPECT_FLOAT_EQ(out["HealthBar"]["fill"].get<float>(), 0.25f);
  EXPECT_FALSE(out.contains("Hidden"));
}

TEST(UiSystem, TypedTextGoesToTheFocusedFieldUntilAPressElsewhere) {
  UiScene s;
  InputField* field = UiBuilder::MakeInputField(s.engine, "Email", s.root(),
                                                UiLayout::At({0, 0}, {500, 500}, {600, 80}), "e-mail", 10);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  // This frame runs before the field gains focus, so the text must be dropped. Were it kept in the
  // queue, it would show up in the field after the tap.
  UiSystem::QueueTextInput("ignored");  // nothing focused yet
  s.Frame();
  s.Tap({500, 500});
  ASSERT_TRUE(field->isFocused());
  UiSystem::QueueTextInput("ваня@");
  s.Frame();
  // The key goes down for one frame and removes one character, the "@". Its release is queued
  // afterwards and applied by the next frame, inside Tap.
  s.engine.input().QueueKey(Key::Backspace, true);
  s.Frame();
  s.engine.input().QueueKey(Key::Backspace, false);
  EXPECT_EQ(field->text(), "ваня");
  EXPECT_EQ(field->textComponent->text(), "ваня");
  // The field covers x 200 to 800, so this press lands outside. It takes the focus away and
  // reports the final text once through onEndEdit.
  s.Tap({1500, 900});  // on nothing
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"ваня"}));
  UiSystem::QueueTextInput("zzz");
  s.Frame();
  EXPECT_EQ(field->text(), "ваня");
}

// The value is the pointer's x as a share of the width: (710 - 460) / 1000 = 0.25. At x = 2000 the
// share is 1.54 and is clamped to 1. The slider keeps following the finger that pressed it even
// after the finger leaves it.
TEST(UiSystem, SliderFollowsTheDraggedPointer) {
  UiScene s;
  // 1000 units wide from x = 460 to 1460.
  Slider* slider = UiBuilder::MakeSlider(s.engine, "Music", s.root(), UiLayout::At({0, 0}, {960, 500}, {1000, 40}),
                                         0, 1, 0.3f);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.Touch(0, TouchPhase::Began, {710, 500});
  s.Frame();
  s.Touch(0, TouchPhase::Moved, {2000, 520});  // past the end: clamped, though off the slider
  s.Frame();
  s.Touch(0, TouchPhase::Ended, {2000, 520});
  s.Frame();
  // Two calls for three touches: the lift happens where the last move ended, so the value doesn't
  // change and listeners aren't told again.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 0.25f);
  EXPECT_FLOAT_EQ(seen[1], 1.0f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
}

}  // namespace
}  // namespace sky
