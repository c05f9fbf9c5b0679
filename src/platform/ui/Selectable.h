#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace sky {

// The pictures a control shows in its states; an empty name shows the image's own picture.
struct PictureStates {
  std::string highlightedPicture;
  std::string pressedPicture;
  std::string selectedPicture;
  std::string disabledPicture;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls the player uses (buttons, toggles, sliders, input fields).
// `interactable` is the usable flag: an unusable control ignores the pointer and shows its
// disabled picture. The state picture goes to `targetGraphic` (by default the Image on the
// same object, taken when the control is created).
class Selectable : public Component {
 public:
  Ref<Image> targetGraphic;
  PictureStates pictureStates;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool usable);
  // Usable, enabled and on an active object.
  bool IsInteractable() const;
  SelectionState state() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPointerPressed(const PointerEvent& e) override;
  void OnPointerReleased(const PointerEvent& e) override;
  void OnPointerEntered(const PointerEvent& e) override;
  void OnPointerLeft(const PointerEvent& e) override;

  // Puts the picture of the current state on the target graphic.
  void RefreshState();

 protected:
  // Set by controls that keep a selection of their own (a focused input field).
  void SetSelected(bool selected);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
};

}  // namespace sky
