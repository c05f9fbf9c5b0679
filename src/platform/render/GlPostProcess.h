#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"

namespace sky {

// Render targets and the post-processing chain: the scene draws into an HDR target at the
// quality level's resolution scale (multisampled when the level asks for it), which is
// resolved, optionally bloomed (bright pass and a separable blur at quarter size), composed
// with its bloom and tone-mapped into an 8-bit image of the scene's size, and that image is
// scaled up straight into the window (a scene of the window's size is composed into the window
// directly). A level without bloom draws a display-ready scene into an 8-bit target instead,
// scaled straight into the window. Screenshots and pixel reads repeat the last pass into an off-screen image of the
// window's size (made on first use).
class GlPostProcess {
 public:
  GlPostProcess() = default;
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;
  ~GlPostProcess();

  bool Init(std::string& error);
  // Makes the targets match; cheap when nothing changed. Without `hdr` (a level without
  // bloom) the scene is drawn display-ready (tone-mapped as it is shaded) into an 8-bit target
  // that is scaled straight into the window: no composition pass, and cheaper blending.
  void Configure(int windowWidth, int windowHeight, float resolutionScale, int msaaSamples, bool hdr);
  // Whether the scene target holds linear light for the composition (else display-ready).
  bool hdr() const { return hdr_; }
  // Binds the scene target and its viewport.
  void BeginScene();
  // Resolves the scene and blooms it; returns the draw calls spent.
  int Resolve(bool bloom, float threshold, float intensity);
  // Writes the picture into the window (or, `offscreen`, into the off-screen image); that
  // target stays bound for the interface. Returns the draw calls spent.
  int Finish(bool offscreen);
  // Whether the off-screen image holds the last finished picture.
  bool captureCurrent() const { return captureCurrent_; }
  // Writes the last finished picture again, into the off-screen image, and binds that image
  // for drawing on top of it; false before the first frame.
  bool BeginCapture();
  // The off-screen image (after BeginCapture), rows top-down, RGBA.
  bool ReadCapture(std::vector<uint8_t>& rgba, int& width, int& height);

  int captureWidth() const { return windowW_; }
  int captureHeight() const { return windowH_; }
  int sceneWidth() const { return sceneW_; }
  int sceneHeight() const { return sceneH_; }
  int samples() const { return samples_; }

 private:
  void Release();
  void DrawFullscreen();
  void Bloom(float threshold);
  void Composite(unsigned targetFbo, int width, int height);
  // The last pass into a target of the window's size.
  void Output(unsigned targetFbo);
  void EnsureCapture();

  GlProgram bright_;
  GlProgram blur_;
  GlProgram compositeBloom_;
  GlProgram compositePlain_;
  GlProgram upscale_;
  unsigned vao_ = 0;
  int windowW_ = 0, windowH_ = 0, sceneW_ = 0, sceneH_ = 0, samples_ = -1;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
  unsigned bloomFbo_[2] = {0, 0}, bloomTex_[2] = {0, 0};
  unsigned displayFbo_ = 0, displayTex_ = 0;  // composed picture at the scene's size
  unsigned captureFbo_ = 0, captureTex_ = 0;
  bool finished_ = false;  // the scene target holds a finished frame
  bool captureCurrent_ = false;
  bool bloomOn_ = false;
  bool hdr_ = true;
  float bloomIntensity_ = 0.0f;
};

}  // namespace sky
