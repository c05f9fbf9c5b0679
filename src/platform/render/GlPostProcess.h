#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"

namespace sky {

// Render targets and the post-processing chain: the scene draws into an HDR target at the
// quality level's resolution scale (multisampled when the level asks for it), which is
// resolved, optionally bloomed (bright pass, two blur passes at quarter size, add) and written
// into the final window-sized image; that image goes to the screen and to screenshots.
class GlPostProcess {
 public:
  GlPostProcess() = default;
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;
  ~GlPostProcess();

  bool Init(std::string& error);
  // Makes the targets match; cheap when nothing changed.
  void Configure(int windowWidth, int windowHeight, float resolutionScale, int msaaSamples);
  // Binds the scene target and its viewport.
  void BeginScene();
  // Resolves the scene and writes the final image; returns the draw calls spent.
  int Finish(bool bloom, float threshold, float intensity);
  // Binds the final image for drawing on top of it (the interface).
  void BindFinal();
  // Copies the final image to the window's framebuffer.
  void Present();
  // The final image, rows top-down, RGBA.
  bool ReadFinal(std::vector<uint8_t>& rgba, int& width, int& height);

  int sceneWidth() const { return sceneW_; }
  int sceneHeight() const { return sceneH_; }
  int samples() const { return samples_; }

 private:
  void Release();
  void DrawFullscreen();

  GlProgram bright_;
  GlProgram blur_;
  GlProgram composite_;
  unsigned vao_ = 0;
  int windowW_ = 0, windowH_ = 0, sceneW_ = 0, sceneH_ = 0, samples_ = -1;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
  unsigned bloomFbo_[2] = {0, 0}, bloomTex_[2] = {0, 0};
  unsigned finalFbo_ = 0, finalTex_ = 0;
  unsigned blackTex_ = 0;
};

}  // namespace sky
