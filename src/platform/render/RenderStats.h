#pragma once

namespace sky {

// Figures of the last rendered frame (zero in headless runs).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshRenderers = 0;  // drawn after culling
  int culled = 0;
  float frameMs = 0.0f;   // CPU time of the render step
  float fps = 0.0f;       // frames per second, averaged over the last second

  static RenderStats& last() {
    static RenderStats stats;
    return stats;
  }
};

}  // namespace sky
