#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace sky {

class Canvas;
class GameObject;

// The layout rectangle of a UI element, relative to its parent's rectangle (the nearest
// ancestor with a UiRect, or the root canvas). Anchors are fractions of the parent
// rectangle; when both anchors meet, `sizeDelta` is the size, otherwise it is added to
// the span between them. `anchoredPosition` places the pivot relative to the anchor point
// (the anchors blended by the pivot). Units are canvas units, y up.
// An object under a canvas without a UiRect takes its parent's rectangle. The node's
// position, rotation and scale play no part in UI layout.
class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  UiRect() = default;
  // A fixed-size rectangle at `position` from the anchor point `anchor`.
  UiRect(Vec2 anchor, Vec2 position, Vec2 size);

  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);

  // This rectangle inside a parent rectangle.
  Rect RectIn(const Rect& parent) const;
  // The rectangle in canvas units for a window of that size.
  Rect CanvasRectFor(Vec2 screenSize) const;
  // The rectangle in screen pixels (origin bottom-left) for a window of that size.
  Rect ScreenRectFor(Vec2 screenSize) const;
  // The same for the current window (UiSystem::ScreenSize()).
  Rect ScreenRect() const;

  // The root canvas above this element, or nullptr when it is not under one.
  Canvas* RootCanvas() const;

  // Layout rectangle of any object in canvas units (also objects without a UiRect).
  static Rect LayoutRectOf(const GameObject& object, Vec2 screenSize);
  // Root canvas of any object; nullptr when none.
  static Canvas* RootCanvasOf(const GameObject& object);
};

}  // namespace sky
