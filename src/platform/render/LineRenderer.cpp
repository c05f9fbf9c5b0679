/*
 * Keeps the points of a line and gives them, or a box around them, in world space. The object
 * lists itself in the shared render registry while enabled and takes itself out when disabled,
 * destroyed or deleted. Both WorldPositions and bounds go through localToWorld, so useWorldSpace
 * is decided in one place.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/render/RenderRegistry.h"

namespace sky {

LineRenderer::LineRenderer() {
  positions_.reserve(kReserved);
  positions_.resize(2);  // a new line has two points at the origin
}

// The registry is handed this object's address, so the entry must be gone before the memory is.
LineRenderer::~LineRenderer() { RenderRegistry::Remove(RenderRegistry::lineRenderers(), this); }

void LineRenderer::OnEnabled() { RenderRegistry::Add(RenderRegistry::lineRenderers(), this); }
void LineRenderer::OnDisabled() { RenderRegistry::Remove(RenderRegistry::lineRenderers(), this); }
void LineRenderer::OnDestroyed() { RenderRegistry::Remove(RenderRegistry::lineRenderers(), this); }

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Format("line renderer: SetPosition index %d out of range (%d points)", index, positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) { positions_.assign(points.begin(), points.end()); }

Mat4 LineRenderer::localToWorld() const {
  // World points must not follow the node, so its transform is left out.
  if (useWorldSpace) return Mat4::Identity();
  const Node& n = transform();
  return Mat4::TRS(n.position(), n.rotation(), n.lossyScale());
}

void LineRenderer::WorldPositions(std::vector<Vec3>& out) const {
  out.clear();
  Mat4 m = localToWorld();
  for (const Vec3& p : positions_) out.push_back(m.MultiplyPoint(p));
}

Bounds LineRenderer::bounds() const {
  // Without points the box is an empty one at the node.
  if (positions_.empty()) return {transform().position(), {}};
  Mat4 m = localToWorld();
  Vec3 lo = m.MultiplyPoint(positions_[0]);
  Vec3 hi = lo;
  for (const Vec3& p : positions_) {
    Vec3 w = m.MultiplyPoint(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  // Half the larger width on every side covers the band whichever way it faces. Points at x = 0
  // and 4 with widths 0.1 and 0.3 give centre 2 and half size 2.15 in x.
  float pad = std::max(startWidth, endWidth) * 0.5f;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3{pad, pad, pad}};
}

}  // namespace sky
