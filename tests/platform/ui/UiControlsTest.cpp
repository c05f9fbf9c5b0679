/*
 * Exercises the UI controls on a canvas laid out for 1920 x 1080: events, buttons, image fill,
 * toggles, sliders, text input and rectangles. Input goes either through simulated taps at screen
 * positions or straight to the setters, and listeners record the notifications so that their
 * number and order can be checked too. Values outside a control's range are expected to be brought
 * into it or ignored, depending on the control.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace sky {
namespace {

using test::UiScene;

TEST(UiEvent, ListenersCanBeRemovedAndRebound) {
  UiEvent<> click;
  std::vector<std::string> ran;
  // The returned number identifies the listener for removal; a second removal with it reports
  // false.
  int a = click.AddListener([&] { ran.push_back("a"); });
  click.AddListener([&] { ran.push_back("b"); });
  click.Invoke();
  EXPECT_TRUE(click.RemoveListener(a));
  EXPECT_FALSE(click.RemoveListener(a));
  click.Invoke();
  click.RemoveAllListeners();
  click.Invoke();
  click.AddListener([&] { ran.push_back("c"); });
  click.Invoke();
  // The first Invoke runs a and b, the second only b, the third nobody, and the last only c.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "b", "c"}));
  EXPECT_EQ(click.listenerCount(), 1);
}

TEST(UiEvent, ChangesDuringAnInvokeTakeEffectOnTheNextOne) {
  UiEvent<int> e;
  std::vector<std::string> ran;
  int second = 0;
  // The first handler rebinds the event: removes everything and adds a new handler.
  e.AddListener([&](int v) {
    ran.push_back("first" + std::to_string(v));
    e.RemoveAllListeners();
    e.AddListener([&](int w) { ran.push_back("new" + std::to_string(w)); });
  });
  second = e.AddListener([&](int v) { ran.push_back("second" + std::to_string(v)); });
  e.Invoke(1);
  e.Invoke(2);
  // Invoke(1) still reaches the second handler although the first has just removed it, and the
  // handler added meanwhile waits for Invoke(2).
  EXPECT_EQ(ran, (std::vector<std::string>{"first1", "second1", "new2"}));
  EXPECT_FALSE(e.RemoveListener(second));
}

TEST(ButtonListeners, RebindingReplacesTheClickHandler) {
  UiScene s;
  Button* b = UiBuilder::MakeButton(s.engine, "b", s.root(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {200, 100}));
  std::vector<int> bought;
  b->onClick.AddListener([&] { bought.push_back(1); });
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { bought.push_back(2); });
  // The button is anchored to the middle with no offset, so its centre is at half of 1920 x 1080.
  s.Tap({960, 540});
  EXPECT_EQ(bought, (std::vector<int>{2}));
}

TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set, expect;
  } cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {-std::numeric_limits<float>::infinity(), 0.0f}};
  Image image;
  EXPECT_EQ(image.fillAmount(), 1.0f);
  for (const Case& c : cases) {
    // NaN needs its own care, since each ordered comparison with it is false and a clamp may let
    // it through; here it must become 0.
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.expect) << c.set;
  }
  // Repeated subtraction, as a shield bar does, ends at 0.
  image.SetFillAmount(0.3f);
  // Three steps bring 0.3 to about 0, give or take a rounding error. The remaining two push it
  // below and the clamp makes it exactly 0, so the plain comparison holds.
  for (int i = 0; i < 5; ++i) image.SetFillAmount(image.fillAmount() - 0.1f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST(ToggleGroup, AtMostOneToggleIsOn) {
  UiScene s;
  auto* group = s.canvas->AddComponent<ToggleGroup>();
  Toggle* t[3];
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred on x 200, 500 and 800, which the taps below rely on. Only the first
    // starts on.
    t[i] = UiBuilder::MakeToggle(s.engine, "q" + std::to_string(i), s.root(),
                                 UiLayout::At({0, 0}, {200.0f + 300.0f * i, 500}, {100, 100}), i == 0);
    t[i]->SetGroup(group);
    t[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
  }
  t[2]->SetIsOn(true);
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  // The group turns the old choice off before the new one reports on, so a listener for "on" runs
  // after the other's "off".
  EXPECT_EQ(changes, (std::vector<std::string>{"0off", "2on"}));
  // The graphic's enabled flag follows the toggle's state.
  EXPECT_FALSE(t[0]->graphic->enabled());
  EXPECT_TRUE(t[2]->graphic->enabled());

  // Clicking the toggle that is on leaves it on; clicking another moves the choice.
  changes.clear();
  s.Tap({800, 500});
  EXPECT_TRUE(t[2]->isOn());
  s.Tap({500, 500});
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_FALSE(t[2]->isOn());
  EXPECT_EQ(group->ActiveToggle(), t[1]);
  // Only the second tap left entries: the tap on the toggle already on caused no notification.
  EXPECT_EQ(changes, (std::vector<std::string>{"2off", "1on"}));

  // With switching off allowed the last one may go off.
  group->allowSwitchOff = true;
  t[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(ToggleGroup, ToggleOutlivingItsGroupForgetsIt) {
  UiScene s;
  Toggle* t = UiBuilder::MakeToggle(s.engine, "t", s.root(), UiLayout::At({0, 0}, {200, 200}, {100, 100}), true);
  {
    // The inner scope destroys the group while the toggle lives on. Its destructor must clear the
    // toggle's pointer, or the SetIsOn below would reach a dead group.
    ToggleGroup group;
    t->SetGroup(&group);
    EXPECT_EQ(t->group(), &group);
  }
  EXPECT_EQ(t->group(), nullptr);
  // With no group left, nothing holds the toggle on.
  t->SetIsOn(false);
  EXPECT_FALSE(t->isOn());
}

TEST(Slider, ValueIsClampedAndChangesNotify) {
  Slider slider(0.0f, 1.0f, 0.5f);
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  struct Case {
    float set, expect;
  } cases[] = {{0.75f, 0.75f}, {3.0f, 1.0f}, {-1.0f, 0.0f}, {-1.0f, 0.0f}, {0.2f, 0.2f}};
  for (const Case& c : cases) {
    // Notification depends on the stored value after clamping: 3 becomes 1 and notifies, while the
    // second -1 finds 0 already there.
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expect) << c.set;
  }
  // The repeated -1 (already at 0) does not notify.
  EXPECT_EQ(seen, (std::vector<float>{0.75f, 1.0f, 0.0f, 0.2f}));
  slider.SetValueWithoutNotify(0.9f);
  // NaN is ignored here, unlike the image fill, which turns it into 0. The value stays 0.9 and
  // nobody is told.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 0.9f);
  EXPECT_EQ(seen.size(), 4u);

  // The starting value is clamped as well, 12 to 10.
  Slider whole(0.0f, 10.0f, 12.0f);
  EXPECT_FLOAT_EQ(whole.value(), 10.0f);
  whole.wholeNumbers = true;
  whole.SetValue(3.4f);
  EXPECT_FLOAT_EQ(whole.value(), 3.0f);
  // The position within the range: (3 - 0) / (10 - 0).
  EXPECT_FLOAT_EQ(whole.normalizedValue(), 0.3f);
}

TEST(InputField, CharacterLimitCountsCodePointsAndInvalidBytesAreDropped) {
  UiScene s;
  InputField* f = UiBuilder::MakeInputField(s.engine, "f", s.root(), UiLayout::At({0, 0}, {500, 500}, {400, 80}),
                                            "hint", 5);
  std::vector<std::string> values;
  f->onValueChanged.AddListener([&](const std::string& t) { values.push_back(t); });
  struct Case {
    std::string set, expect;
  } cases[] = {
      {"abc", "abc"},
      {"Привет мир", "Приве"},           // five Cyrillic letters, ten bytes
      {"a\xff\xfe" "b", "ab"},           // invalid bytes dropped
      {"\xd0", ""},                       // a truncated sequence
      {"x\ny\tz", "xyz"},                 // control characters dropped
      {"😀😀😀😀😀😀", "😀😀😀😀😀"},  // four-byte sequences
      {"\xed\xa0\x80q", "q"},             // an encoded surrogate is not valid UTF-8
  };
  for (const Case& c : cases) {
    // The limit of 5 applies to characters, whatever their size: six emoji of four bytes each are
    // cut to five, or 20 bytes, never in the middle of one.
    f->SetText(c.set);
    EXPECT_EQ(f->text(), c.expect) << c.set;
  }
  // Each case leaves a text different from the one before, so each gives exactly one notification.
  EXPECT_EQ(values.size(), std::size(cases));
  // The last case left "q" in the field, which hides the hint; clearing the text brings it back.
  EXPECT_EQ(f->placeholder->enabled(), false);
  f->SetText("");
  EXPECT_EQ(f->placeholder->enabled(), true);
}

TEST(InputField, TypingInsertsAtTheCaretUpToTheLimit) {
  UiScene s;
  InputField* f = UiBuilder::MakeInputField(s.engine, "f", s.root(), UiLayout::At({0, 0}, {500, 500}, {400, 80}),
                                            "", 6);
  f->InsertText("ignored");  // not focused
  EXPECT_EQ(f->text(), "");
  f->ActivateInputField();
  f->InsertText("жёлт");
  f->SetCaretPosition(0);
  // Four characters are there and the limit is 6, so A and B go in at the start and the caret
  // stops after them at 2.
  f->InsertText("ABCD");  // only two fit
  EXPECT_EQ(f->text(), "ABжёлт");
  EXPECT_EQ(f->caretPosition(), 2);
  f->DeleteBackward();
  EXPECT_EQ(f->text(), "Aжёлт");
  f->SetCaretPosition(100);
  // A caret past the end is pulled back to the length in characters, 5, although the text takes 9
  // bytes.
  EXPECT_EQ(f->caretPosition(), 5);
  // Removes the whole two-byte letter before the caret, not just its last byte.
  f->DeleteBackward();
  EXPECT_EQ(f->text(), "Aжёл");
}

TEST(UiRect, ScreenRectScalesWithTheWindow) {
  UiScene s;
  // 400 x 200 at the bottom-left corner, 100 units in from each edge.
  GameObject* o = UiBuilder::MakeGroup(s.engine, "e", s.root(),
                                       {{0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0}});
  // Stretched across the top, 50 units high.
  GameObject* bar = UiBuilder::MakeGroup(s.engine, "bar", s.root(),
                                         {{0, 1}, {1, 1}, {0, 0}, {0, 50}, {0.5f, 1}});
  auto* r = o->GetComponent<UiRect>();
  auto* top = bar->GetComponent<UiRect>();
  struct Case {
    Vec2 window;
    Rect expect, expectBar;
  } cases[] = {
      {{1920, 1080}, {100, 100, 400, 200}, {0, 1030, 1920, 50}},
      {{960, 540}, {50, 50, 200, 100}, {0, 515, 960, 25}},
      {{3840, 2160}, {200, 200, 800, 400}, {0, 2060, 3840, 100}},
      // 1920 x 1440 (4:3): scale = 2^(0.5 log2(1) + 0.5 log2(4/3)), the canvas is 1662.8 x 1247.1 units.
      {{1920, 1440}, {100 * 1.1547005f, 100 * 1.1547005f, 400 * 1.1547005f, 200 * 1.1547005f},
       {0, 1440 - 50 * 1.1547005f, 1920, 50 * 1.1547005f}},
  };
  for (const Case& c : cases) {
    // The window size is passed in, so no real window is resized. At 960 x 540 the scale is 0.5,
    // and the offset of 100 and width of 400 become 50 and 200.
    Rect got = r->ScreenRectFor(c.window);
    EXPECT_NEAR(got.x, c.expect.x, 0.01f) << c.window.x;
    EXPECT_NEAR(got.y, c.expect.y, 0.01f) << c.window.x;
    EXPECT_NEAR(got.width, c.expect.width, 0.01f) << c.window.x;
    EXPECT_NEAR(got.height, c.expect.height, 0.01f) << c.window.x;
    Rect gotBar = top->ScreenRectFor(c.window);
    EXPECT_NEAR(gotBar.x, c.expectBar.x, 0.01f) << c.window.x;
    // Screen y grows upwards, so a bar 50 high at the top of 1080 starts at 1030.
    EXPECT_NEAR(gotBar.y, c.expectBar.y, 0.01f) << c.window.x;
    EXPECT_NEAR(gotBar.width, c.expectBar.width, 0.01f) << c.window.x;
    EXPECT_NEAR(gotBar.height, c.expectBar.height, 0.01f) << c.window.x;
  }
}

TEST(UiRect, ChildRectanglesNestInTheirParents) {
  UiScene s;
  GameObject* panel = UiBuilder::MakeGroup(s.engine, "panel", s.root(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {800, 400}));
  // A plain object without a rectangle passes its parent's rectangle on.
  GameObject* plain = s.engine.CreateObject("plain", &panel->transform());
  GameObject* child = UiBuilder::MakeGroup(s.engine, "child", &plain->transform(), UiLayout::Fill(20));
  Rect r = child->GetComponent<UiRect>()->CanvasRectFor({1920, 1080});
  // The panel's left edge is (1920 - 800) / 2 = 560 and its bottom (1080 - 400) / 2 = 340. The
  // child sits 20 in from each side, which takes 40 off both width and height.
  EXPECT_EQ(r, (Rect{560 + 20, 340 + 20, 760, 360}));
  // The search for the canvas also passes through the parent that has no rectangle.
  EXPECT_EQ(child->GetComponent<UiRect>()->RootCanvas(), s.canvas->GetComponent<Canvas>());
}

}  // namespace
}  // namespace sky
