#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"

namespace sky {

class Engine;

// The root of a UI tree. Its elements are laid out in canvas units: a reference
// resolution (landscape 1920 x 1080 by default) scaled to the window. The scale blends
// the width ratio and the height ratio logarithmically by `matchWidthOrHeight`
// (0: match the width, 1: match the height), so on a window of another aspect the canvas
// grows or shrinks along one axis and anchored elements follow their anchors.
// Screen pixels = canvas units x ScaleFor(window size); both have the origin bottom-left.
//
// Canvases are drawn and hit-tested lowest `sortingOrder` first (ties: the one enabled
// first). A Canvas below another Canvas in the hierarchy is no root of its own: it is
// laid out and drawn as a plain element of the outer tree.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  ~Canvas() override;
  void OnEnabled() override;
  void OnDisabled() override;

  float ScaleFor(Vec2 screenSize) const;
  // The canvas's own size in canvas units for a window of that size.
  Vec2 SizeFor(Vec2 screenSize) const;
  bool IsRoot() const;

  // Every enabled canvas of every engine, in draw order. Callers filter by engine and
  // IsRoot(). Sorting happens in place and allocates nothing.
  static const std::vector<Canvas*>& EnabledInDrawOrder();

 private:
  static std::vector<Canvas*>& Registry();
  void Unregister();
  uint64_t enableSeq_ = 0;
  bool registered_ = false;
};

}  // namespace sky
