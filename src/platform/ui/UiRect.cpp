/*
 * Turns anchors, offsets and pivots into rectangles. LayoutRectOf climbs from an object to its
 * root canvas, then on the way back lets each UiRect place itself in its parent's rectangle
 * through RectIn. Results stay in canvas units until ScreenRectFor multiplies them by the root
 * canvas's scale. Nothing is cached, so a changed anchor shows in the next call.
 */
#include "platform/ui/UiRect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace sky {

UiRect::UiRect(Vec2 anchor, Vec2 position, Vec2 size)
    : anchorMin(anchor), anchorMax(anchor), anchoredPosition(position), sizeDelta(size) {}

void UiRect::Stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  // The anchors span the parent, so this is added to the parent's size: an inset of 10 gives -20,
  // and a 200-wide parent yields a width of 180 starting at x = 10.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
  pivot = {0.5f, 0.5f};
}

Rect UiRect::RectIn(const Rect& parent) const {
  float minX = parent.x + parent.width * anchorMin.x;
  float maxX = parent.x + parent.width * anchorMax.x;
  float minY = parent.y + parent.height * anchorMin.y;
  float maxY = parent.y + parent.height * anchorMax.y;
  float w = (maxX - minX) + sizeDelta.x;
  float h = (maxY - minY) + sizeDelta.y;
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

Rect UiRect::LayoutRectOf(const GameObject& object, Vec2 screenSize) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  // A nested canvas fails this test and is laid out like an ordinary child.
  if (canvas && canvas->IsRoot()) {
    Vec2 size = canvas->SizeFor(screenSize);
    return {0.0f, 0.0f, size.x, size.y};
  }
  const Node* parent = object.transform().parent();
  Rect parentRect = parent ? LayoutRectOf(parent->gameObject(), screenSize) : Rect{0, 0, screenSize.x, screenSize.y};
  const UiRect* own = object.GetComponent<UiRect>();
  return own ? own->RectIn(parentRect) : parentRect;
}

Canvas* UiRect::RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // No early exit: a later find overwrites an earlier one, so the outermost canvas wins.
  for (const Node* n = &object.transform(); n; n = n->parent()) {
    if (Canvas* c = n->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

Rect UiRect::CanvasRectFor(Vec2 screenSize) const { return LayoutRectOf(gameObject(), screenSize); }

Rect UiRect::ScreenRectFor(Vec2 screenSize) const {
  const Canvas* canvas = RootCanvas();
  float scale = canvas ? canvas->ScaleFor(screenSize) : 1.0f;
  return CanvasRectFor(screenSize).Scaled(scale);
}

Rect UiRect::ScreenRect() const { return ScreenRectFor(UiSystem::ScreenSize()); }

Canvas* UiRect::RootCanvas() const { return RootCanvasOf(gameObject()); }

}  // namespace sky
