#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderStats.h"

namespace sky {

class Window;

// Draws the scene with OpenGL 3.3 into the window: every camera by depth (sky, then the
// enabled mesh renderers batched by mesh and material and drawn instanced, then additive
// surfaces, lines and particles), post-processing, the interface overlay, then the swap.
// Needs the window's context current; made once per window.
class GlRenderer : public FrameRenderer {
 public:
  // nullptr (with `error`) when the programs cannot be built.
  static std::unique_ptr<GlRenderer> Create(Window& window, std::string* error);
  ~GlRenderer() override;

  void Render(Engine& engine) override;
  // Writes the last rendered frame as PNG.
  bool SaveScreenshot(const std::string& path);
  // The last rendered frame, RGBA rows top-down.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const RenderStats& stats() const;

  // Drawn after post-processing, over the scene, in window pixels; returns its draw calls.
  using Overlay = std::function<int(int width, int height)>;
  void SetOverlay(Overlay overlay);
  // Whether Render swaps the window's buffers at its end (on by default).
  void SetSwap(bool swap);
  // Books each stage's CPU time (all threads) in RenderStats::passCpuMs, waiting for the GPU
  // after every stage; for measurements only, it slows the frame down.
  void SetPassTiming(bool on);

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
