#pragma once

#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sky {

class UiRect;

// A horizontal slider from `minValue` (left) to `maxValue` (right). The value always lies
// between the two (whole numbers when `wholeNumbers`); a change runs `onValueChanged`.
// Pressing or dragging on the slider's rectangle sets the value under the pointer.
// `fillRect` is stretched from the left edge to the value; `handleRect` is anchored at it.
class Slider : public Selectable, public PointerDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;

  Slider() = default;
  Slider(float min, float max, float value) : minValue(min), maxValue(max), value_(value) { value_ = Constrain(value_); }

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnabled() override;
  void OnPointerPressed(const PointerEvent& e) override;
  void OnPointerDragged(const PointerEvent& e) override;

 private:
  void Apply(float value, bool notify);
  float Constrain(float value) const;
  void SetFromPointer(const PointerEvent& e);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace sky
