#pragma once

#include <array>

namespace sky {

// The stages of a window frame, for the per-stage timing.
// Opaque: the opaque meshes (and gathering them); Sky; Glow: additive meshes, lines and
// particles; Bloom: resolve and bloom; Compose: tone mapping and scaling into the window.
enum class RenderPass { Opaque, Sky, Glow, Bloom, Compose, Overlay, Swap, Count };

// Figures of the last rendered frame (zero in headless runs).
struct RenderStats {
  static constexpr int kPasses = static_cast<int>(RenderPass::Count);

  int drawCalls = 0;
  int triangles = 0;
  int meshRenderers = 0;  // drawn after culling
  int culled = 0;
  float frameMs = 0.0f;   // CPU time of the render step
  float fps = 0.0f;       // frames per second, averaged over the last second
  // With pass timing on (GlRenderer::SetPassTiming): CPU time of every thread of the process
  // (the driver's included) spent on each stage, the GPU waited for at each stage's end.
  std::array<float, kPasses> passCpuMs{};

  static RenderStats& last() {
    static RenderStats stats;
    return stats;
  }
};

}  // namespace sky
