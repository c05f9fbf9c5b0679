/*
 * Reduces pointer events, selection and the interactable flag to one state and shows it by writing
 * the target image's statePicture. The handlers change their flag first and call RefreshState
 * afterwards, because the state is derived from the flags each time and not stored.
 */
#include "platform/ui/Selectable.h"

namespace sky {

void Selectable::SetInteractable(bool usable) {
  if (interactable_ == usable) return;
  interactable_ = usable;
  // Drops a press in progress, so making the control usable again does not bring the pressed
  // picture back.
  if (!usable) pressed_ = false;
  RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

// The order of the tests is the priority: a focused field under the pointer shows Selected, not
// Highlighted.
SelectionState Selectable::state() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnCreated() {
  // A graphic assigned before creation is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Selectable::OnEnabled() { RefreshState(); }

void Selectable::OnDisabled() {
  // Hover and press are forgotten while disabled, but the selection is left to the control that
  // set it.
  pressed_ = false;
  hovered_ = false;
  RefreshState();
}

void Selectable::OnPointerPressed(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshState();
}

void Selectable::OnPointerReleased(const PointerEvent&) {
  // Not gated by IsInteractable, so a release clears the press even if the control has become
  // unusable meanwhile.
  pressed_ = false;
  RefreshState();
}

void Selectable::OnPointerEntered(const PointerEvent&) {
  hovered_ = true;
  RefreshState();
}

void Selectable::OnPointerLeft(const PointerEvent&) {
  hovered_ = false;
  RefreshState();
}

void Selectable::SetSelected(bool selected) {
  selected_ = selected;
  RefreshState();
}

void Selectable::RefreshState() {
  Image* image = targetGraphic.get();
  if (!image) return;
  switch (state()) {
    case SelectionState::Normal:
      image->statePicture.clear();
      break;
    case SelectionState::Highlighted:
      image->statePicture = pictureStates.highlightedPicture;
      break;
    case SelectionState::Pressed:
      image->statePicture = pictureStates.pressedPicture;
      break;
    case SelectionState::Selected:
      image->statePicture = pictureStates.selectedPicture;
      break;
    case SelectionState::Disabled:
      image->statePicture = pictureStates.disabledPicture;
      break;
  }
}

}  // namespace sky
