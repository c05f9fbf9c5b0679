#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace sky {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  // 1 on sharp silhouette edges of the shape, 0 inside faces: the neon edge glow reads it.
  float edge = 0.0f;
};

// Triangle mesh built by code (MeshLibrary); the renderer uploads it once.
struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  Bounds bounds;                  // local space

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void RecalculateBounds();
};

}  // namespace sky
