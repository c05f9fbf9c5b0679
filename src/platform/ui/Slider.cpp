/*
 * Holds a value within a range and shows it by moving the anchors of the fill and the handle. A
 * pointer position becomes a fraction of the slider's own rectangle, then a value, and reaches
 * Apply like a value set from code. Apply updates the visuals before it runs the handlers.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sky {

float Slider::Constrain(float v) const {
  // The ends may be given in reverse, and std::clamp requires lo <= hi.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
  // Comparisons with NaN are false, so it would slip through the clamp and count as a change.
  if (std::isnan(value)) return;
  float v = Constrain(value);
  if (v == value_) {
    // The range may have changed around an equal value, which moves the fill and handle.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  // The range fields are public and may have changed since the value was set; no handler runs for
  // this correction.
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::OnPointerPressed(const PointerEvent& e) {
  Selectable::OnPointerPressed(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnPointerDragged(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  const UiRect* own = GetComponent<UiRect>();
  if (!own) return;
  Rect r = own->CanvasRectFor(UiSystem::ScreenSize());
  if (r.width <= 0.0f) return;
  SetNormalizedValue((e.position.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (UiRect* fill = fillRect.get()) {
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {t, 1.0f};
    fill->anchoredPosition = {0.0f, 0.0f};
    fill->sizeDelta = {0.0f, 0.0f};
  }
  // With a range of 0 to 200 and a value of 50, t is 0.25 and both handle anchors sit a quarter of
  // the way across.
  if (UiRect* handle = handleRect.get()) {
    handle->anchorMin = {t, 0.0f};
    handle->anchorMax = {t, 1.0f};
    handle->anchoredPosition = {0.0f, 0.0f};
  }
}

}  // namespace sky
