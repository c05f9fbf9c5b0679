/*
 * Turns key presses into focus moves, slider steps and queued touches, once a frame. OnFrame first
 * stands aside for a text edit, then drops a focus whose control no longer takes input, then
 * moves, and last acts on whichever control holds the focus after the move. Move asks Reachable
 * for a new order on each step, so controls that appear or become covered are taken into account
 * without any registration. SetFocus is the one place that changes the focus, because the tint and
 * the saved colour must change with it.
 */
#include "app/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

constexpr float kRowTolerance = 24.0f;  // pixels: controls this close in height share a row

std::optional<Vec2> CentreOf(const Selectable& control) {
  const UiRect* rect = control.GetComponent<UiRect>();
  if (!rect) return std::nullopt;
  return rect->ScreenRectFor(UiSystem::ScreenSize()).center();
}

bool Editing(const Engine& e) {
  const UiSystem* ui = e.FindObjectOfType<UiSystem>();
  return ui && ui->focusedField() != nullptr;
}

}  // namespace

Selectable* KeyboardFocus::focused() const { return focused_.get(); }

std::vector<Selectable*> KeyboardFocus::Reachable() const {
  std::vector<Selectable*> all;
  engine().FindObjectsOfType<Selectable>(all);
  std::vector<std::pair<Vec2, Selectable*>> reachable;
  for (Selectable* s : all) {
    if (!s->IsInteractable()) continue;
    std::optional<Vec2> centre = CentreOf(*s);
    if (!centre) continue;
    // The hit test at the centre must resolve to this control's own object, so a control covered
    // there by something else is left out.
    if (UiSystem::EventTargetOf(UiSystem::Raycast(engine(), *centre)) != &s->gameObject()) continue;
    reachable.push_back({*centre, s});
  }
  std::sort(reachable.begin(), reachable.end(), [](const auto& a, const auto& b) {
    if (std::fabs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;  // higher first
    return a.first.x < b.first.x;
  });
  std::vector<Selectable*> out;
  for (const auto& [centre, s] : reachable) out.push_back(s);
  return out;
}

void KeyboardFocus::OnFrame() {
  const Input& input = engine().input();
  bool wasEditing = editing_;
  editing_ = Editing(engine());
  // The key that ended an edit (Return) belongs to the field, not to the focus.
  if (editing_ || wasEditing) return;

  Selectable* current = focused_.get();
  // Dropping the focus here also gives the control its own colour back, and a later Tab then
  // starts from an end of the order.
  if (current && !current->IsInteractable()) SetFocus(current = nullptr);
  bool back = input.GetKey(Key::Shift);
  if (input.GetKeyDown(Key::Tab)) Move(back ? -1 : 1);
  if (input.GetKeyDown(Key::Down)) Move(1);
  if (input.GetKeyDown(Key::Up)) Move(-1);
  // Read again because a move above may have changed it: Tab and Return in one frame press the
  // newly focused control.
  current = focused_.get();
  if (!current) return;
  if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)) Press(*current);
  if (auto* slider = dynamic_cast<Slider*>(current)) {
    float span = slider->maxValue - slider->minValue;
    // With a range of 0 to 200 the span is 200, so one press moves the value by 10.
    if (input.GetKeyDown(Key::Right)) slider->SetValue(slider->value() + span * kSliderStep);
    if (input.GetKeyDown(Key::Left)) slider->SetValue(slider->value() - span * kSliderStep);
  }
}

void KeyboardFocus::Move(int step) {
  std::vector<Selectable*> order = Reachable();
  if (order.empty()) {
    SetFocus(nullptr);
    return;
  }
  auto at = std::find(order.begin(), order.end(), focused_.get());
  int n = static_cast<int>(order.size());
  // Without a focus in the list, a forward step enters at the first control and a backward step at
  // the last. Otherwise the index wraps: with 5 controls, stepping back from 0 gives (0 - 1 + 5) %
  // 5 = 4. Adding n matters because % keeps a negative sign in C++.
  int index = at == order.end() ? (step > 0 ? 0 : n - 1) : (static_cast<int>(at - order.begin()) + step + n) % n;
  SetFocus(order[static_cast<size_t>(index)]);
}

void KeyboardFocus::Press(Selectable& control) {
  if (dynamic_cast<Slider*>(&control)) return;  // a slider moves with Left and Right
  std::optional<Vec2> centre = CentreOf(control);
  if (!centre) return;
  // Both phases are queued together at the same point, which makes a tap without any drag.
  engine().input().QueueTouch(kFinger, TouchPhase::Began, *centre);
  engine().input().QueueTouch(kFinger, TouchPhase::Ended, *centre);
}

void KeyboardFocus::SetFocus(Selectable* control) {
  // The old colour must be restored before the new one is saved. When the only reachable control
  // is focused again, the other order would save the tint as its own colour.
  if (Selectable* old = focused_.get()) {
    if (Image* graphic = old->targetGraphic.get()) graphic->color = savedColor_;
  }
  focused_ = control;
  if (!control) return;
  if (Image* graphic = control->targetGraphic.get()) {
    savedColor_ = graphic->color;
    graphic->color = focusTint;
  }
}

}  // namespace sky
