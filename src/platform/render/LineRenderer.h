#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/math/Color.h"
#include "platform/render/Mat4.h"
#include "platform/render/Renderer.h"

namespace sky {

// A strip through a list of points, drawn as a camera-facing band with the material's main
// texture (or "_DisTex" when set) along it.
class LineRenderer : public Renderer {
 public:
  static constexpr int kReserved = 16;

  LineRenderer();
  ~LineRenderer() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // true: the points are world positions; false: local to the node.
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; shrinking drops the last points.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (a read gives the origin).
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points);
  const std::vector<Vec3>& positions() const { return positions_; }

  // The points in world space (reserved storage; no allocation below kReserved points).
  void WorldPositions(std::vector<Vec3>& out) const;
  Mat4 localToWorld() const;
  Bounds bounds() const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace sky
