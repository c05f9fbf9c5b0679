/*
 * Keeps one process-wide list of the enabled canvases and works out how each scales to a window.
 * Enabling adds a canvas with a fresh sequence number, and disabling or destroying takes it out.
 * The draw-order query sorts that same list in place and returns it by reference, so enabling or
 * disabling a canvas changes what a caller is iterating.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace sky {
namespace {
uint64_t g_enableSeq = 0;
}

std::vector<Canvas*>& Canvas::Registry() {
  static std::vector<Canvas*> registry = [] {
    std::vector<Canvas*> v;
    v.reserve(32);
    return v;
  }();
  return registry;
}

Canvas::~Canvas() { Unregister(); }

void Canvas::OnEnabled() {
  if (registered_) return;
  // A canvas that is enabled again gets a new number and so moves behind its equals in the
  // tie-break.
  enableSeq_ = ++g_enableSeq;
  Registry().push_back(this);
  registered_ = true;
}

void Canvas::OnDisabled() { Unregister(); }

void Canvas::Unregister() {
  if (!registered_) return;
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  registered_ = false;
}

float Canvas::ScaleFor(Vec2 screenSize) const {
  // Sizes of zero or less have no usable logarithm; a scale of 1 also keeps the division in
  // SizeFor defined.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
      screenSize.y <= 0.0f) {
    return 1.0f;
  }
  float logW = std::log2(screenSize.x / referenceResolution.x);
  float logH = std::log2(screenSize.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 3840 x 1080 window and the default reference, logW is 1 and logH is 0, so a match of 0.5
  // gives 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::SizeFor(Vec2 screenSize) const { return screenSize / ScaleFor(screenSize); }

bool Canvas::IsRoot() const {
  for (const Node* n = transform().parent(); n; n = n->parent()) {
    if (n->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

const std::vector<Canvas*>& Canvas::EnabledInDrawOrder() {
  auto& r = Registry();
  // Insertion sort: stable, in place, and the list is nearly always sorted already.
  for (size_t i = 1; i < r.size(); ++i) {
    Canvas* c = r[i];
    size_t j = i;
    auto before = [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSeq_ < b->enableSeq_;
    };
    while (j > 0 && before(c, r[j - 1])) {
      r[j] = r[j - 1];
      --j;
    }
    r[j] = c;
  }
  return r;
}

}  // namespace sky
