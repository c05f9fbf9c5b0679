#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiRect.h"

namespace sky {

namespace detail {
template <class F>
void VisitUiTree(GameObject& object, const Rect& rect, float scale, const Canvas& canvas, F& f) {
  f(object, rect, scale, canvas);
  const std::vector<Node*>& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (!child.activeInHierarchy() || child.destroyRequested()) continue;
    const UiRect* layout = child.GetComponent<UiRect>();
    VisitUiTree(child, layout ? layout->RectIn(rect) : rect, scale, canvas, f);
  }
}
}  // namespace detail

// Visits every active object under the enabled root canvases of `engine` in draw order:
// canvases by sorting order, each tree depth-first with a parent before its children and
// children in sibling order. What is visited later is drawn on top.
//   f(GameObject& object, const Rect& canvasRect, float scale, const Canvas& root)
// `canvasRect` is in canvas units; canvasRect.Scaled(scale) is the rectangle in screen
// pixels for a window of `screenSize`. The walk allocates nothing; `f` must not change
// the hierarchy.
template <class F>
void ForEachUiObject(const Engine& engine, Vec2 screenSize, F&& f) {
  for (Canvas* canvas : Canvas::EnabledInDrawOrder()) {
    if (&canvas->engine() != &engine || !canvas->isActiveAndEnabled() || !canvas->IsRoot()) continue;
    GameObject& root = canvas->gameObject();
    if (root.destroyRequested()) continue;
    Vec2 size = canvas->SizeFor(screenSize);
    detail::VisitUiTree(root, Rect{0.0f, 0.0f, size.x, size.y}, canvas->ScaleFor(screenSize), *canvas, f);
  }
}

}  // namespace sky
