/*
 * Owns the off-screen targets and the full-screen passes that turn a drawn scene into the final
 * picture. A frame runs Configure, BeginScene, the caller's drawing, Resolve and Finish, in that
 * order, because each step reads targets or flags left by the one before. Resolve stores the bloom
 * choice and intensity, so the composition can be repeated later from the same textures.
 * BeginCapture and ReadCapture rely on this to rebuild the last picture off screen without drawing
 * the scene again.
 */
#include "platform/render/GlPostProcess.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/GlShaderSources.h"

namespace sky {

namespace {

// Leaves the new texture bound on the active unit. Clamping keeps blur samples beyond the border
// from wrapping to the opposite side.
GLuint MakeTexture(int w, int h, GLenum internal, GLenum format, GLenum type) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Leaves the new framebuffer bound; Configure relies on that to attach the scene's depth buffer
// right after.
GLuint MakeFbo(GLuint colorTex) {
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
  return f;
}

// A quarter of the scene, rounded down but at least one pixel: 1280 gives 320, 3 gives 1.
int BloomSize(int sceneSize) { return std::max(1, sceneSize / 4); }

}  // namespace

GlPostProcess::~GlPostProcess() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Stops at the first program that fails to build, with the reason in `error`. The vertex array is
// made last, so a failed Init leaves it 0 and the destructor skips it.
bool GlPostProcess::Init(std::string& error) {
  if (!bright_.Build(glsl::kFullscreenVertex, glsl::kBrightFragment, error)) return false;
  if (!blur_.Build(glsl::kFullscreenVertex, glsl::kBlurFragment, error)) return false;
  // Both composition programs share one fragment source; the text put in front selects the
  // variant.
  std::string bloomed = std::string(glsl::kCompositeBloom) + glsl::kCompositeFragment;
  std::string plain = std::string(glsl::kCompositePlain) + glsl::kCompositeFragment;
  if (!compositeBloom_.Build(glsl::kFullscreenVertex, bloomed.c_str(), error)) return false;
  if (!compositePlain_.Build(glsl::kFullscreenVertex, plain.c_str(), error)) return false;
  if (!upscale_.Build(glsl::kFullscreenVertex, glsl::kUpscaleFragment, error)) return false;
  // Samplers never change: the scene on unit 0, the bloom on unit 1.
  bright_.Use();
  glUniform1i(bright_.Uniform("uScene"), 0);
  blur_.Use();
  glUniform1i(blur_.Uniform("uSource"), 0);
  for (const GlProgram* p : {&compositeBloom_, &compositePlain_}) {
    p->Use();
    glUniform1i(p->Uniform("uScene"), 0);
    glUniform1i(p->Uniform("uBloom"), 1);
  }
  upscale_.Use();
  glUniform1i(upscale_.Uniform("uImage"), 0);
  glUseProgram(0);
  // The full-screen triangle has no vertex attributes, but a core profile still needs some vertex
  // array bound to draw.
  glGenVertexArrays(1, &vao_);
  return true;
}

// Zeroing the names makes a second call harmless and lets the other methods test which targets
// exist. The flags fall too, since the finished picture goes with its textures.
void GlPostProcess::Release() {
  GLuint fbos[] = {msaaFbo_, sceneFbo_, bloomFbo_[0], bloomFbo_[1], displayFbo_, captureFbo_};
  for (GLuint f : fbos) {
    if (f) glDeleteFramebuffers(1, &f);
  }
  GLuint texs[] = {sceneTex_, bloomTex_[0], bloomTex_[1], displayTex_, captureTex_};
  for (GLuint t : texs) {
    if (t) glDeleteTextures(1, &t);
  }
  GLuint rbs[] = {msaaColor_, msaaDepth_, sceneDepth_};
  for (GLuint r : rbs) {
    if (r) glDeleteRenderbuffers(1, &r);
  }
  msaaFbo_ = sceneFbo_ = bloomFbo_[0] = bloomFbo_[1] = displayFbo_ = captureFbo_ = 0;
  sceneTex_ = bloomTex_[0] = bloomTex_[1] = displayTex_ = captureTex_ = 0;
  msaaColor_ = msaaDepth_ = sceneDepth_ = 0;
  finished_ = false;
  captureCurrent_ = false;
}

void GlPostProcess::Configure(int windowWidth, int windowHeight, float resolutionScale, int msaaSamples, bool hdr) {
  // Rounded to the nearest pixel and kept at 1 or more: 1280 at scale 0.75 gives 960.
  int w = std::max(1, static_cast<int>(std::lround(windowWidth * resolutionScale)));
  int h = std::max(1, static_cast<int>(std::lround(windowHeight * resolutionScale)));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request above the driver's limit is lowered before the comparison, so it does not rebuild
  // the targets each frame.
  int samples = std::min(msaaSamples, static_cast<int>(maxSamples));
  if (w == sceneW_ && h == sceneH_ && samples == samples_ && windowWidth == windowW_ && windowHeight == windowH_ &&
      hdr == hdr_) {
    return;
  }
  Release();
  windowW_ = windowWidth;
  windowH_ = windowHeight;
  sceneW_ = w;
  sceneH_ = h;
  samples_ = samples;
  hdr_ = hdr;
  const GLenum colorFormat = hdr ? GL_RGBA16F : GL_RGBA8;

  sceneTex_ = hdr ? MakeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT) : MakeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  sceneFbo_ = MakeFbo(sceneTex_);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);

  // With 0 or 1 samples msaaFbo_ stays 0, and the scene is drawn straight into sceneFbo_.
  if (samples > 1) {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  }
  // Without hdr the loop body does not run, so there are no bloom targets; Resolve therefore also
  // checks hdr_.
  for (int i = 0; hdr && i < 2; ++i) {
    bloomTex_[i] = MakeTexture(BloomSize(w), BloomSize(h), GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
    bloomFbo_[i] = MakeFbo(bloomTex_[i]);
  }
  // The intermediate 8-bit image is needed just when the composed scene must still be scaled;
  // Finish and Output take displayFbo_ as the sign for that.
  if (hdr && (w != windowWidth || h != windowHeight)) {
    displayTex_ = MakeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    displayFbo_ = MakeFbo(displayTex_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlPostProcess::BeginScene() {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : sceneFbo_);
  glViewport(0, 0, sceneW_, sceneH_);
}

void GlPostProcess::DrawFullscreen() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Expects an hdr configuration, texture unit 0 active and depth testing off, as Resolve sets up.
// The bright pass fills image 0; each blur pass then goes across into image 1 and back down into
// image 0, where Composite reads the result.
void GlPostProcess::Bloom(float threshold) {
  int bw = BloomSize(sceneW_), bh = BloomSize(sceneH_);
  glViewport(0, 0, bw, bh);
  glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
  bright_.Use();
  glUniform1f(bright_.Uniform("uThreshold"), threshold);
  glUniform2f(bright_.Uniform("uTexel"), 1.0f / static_cast<float>(sceneW_), 1.0f / static_cast<float>(sceneH_));
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  DrawFullscreen();
  blur_.Use();
  int stepLoc = blur_.Uniform("uStep");
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass samples twice as far apart: at a width of 320 the steps are 1/320, then
    // 2/320.
    float spread = 1.0f + static_cast<float>(pass);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[1]);
    glUniform2f(stepLoc, spread / static_cast<float>(bw), 0.0f);
    glBindTexture(GL_TEXTURE_2D, bloomTex_[0]);
    DrawFullscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
    glUniform2f(stepLoc, 0.0f, spread / static_cast<float>(bh));
    glBindTexture(GL_TEXTURE_2D, bloomTex_[1]);
    DrawFullscreen();
  }
}

void GlPostProcess::Composite(unsigned targetFbo, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, width, height);
  const GlProgram& program = bloomOn_ ? compositeBloom_ : compositePlain_;
  program.Use();
  if (bloomOn_) {
    glUniform1f(program.Uniform("uBloomIntensity"), bloomIntensity_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTex_[0]);
  }
  // Unit 0 is selected last, so it stays active for the passes that follow.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  DrawFullscreen();
}

// Reads the scene, bloom or display textures without changing them, so it can run again for a
// capture.
void GlPostProcess::Output(unsigned targetFbo) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (hdr_ && !displayFbo_) {
    Composite(targetFbo, windowW_, windowH_);
  } else {
    // The composed picture, or a display-ready scene, scaled to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, windowW_, windowH_);
    upscale_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hdr_ ? displayTex_ : sceneTex_);
    DrawFullscreen();
  }
  // Depth writes must be back on before the next frame, because glClear leaves the depth buffer
  // untouched while they are off.
  glDepthMask(GL_TRUE);
}

// Turns depth writes off and leaves them off; Output, called from Finish, turns them on again.
int GlPostProcess::Resolve(bool bloom, float threshold, float intensity) {
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
    // Source and destination rectangles are equal because a multisample resolve cannot scale.
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  bloomOn_ = bloom && hdr_;
  bloomIntensity_ = intensity;
  if (!bloomOn_) return 0;
  Bloom(threshold);
  // One bright pass and two blur passes of two draws each.
  return 5;
}

// Returns 2 when the picture is composed at the scene's size and then scaled, otherwise 1.
int GlPostProcess::Finish(bool offscreen) {
  int calls = 0;
  if (displayFbo_) {
    Composite(displayFbo_, sceneW_, sceneH_);
    ++calls;
  }
  if (offscreen) EnsureCapture();
  Output(offscreen ? captureFbo_ : 0);
  finished_ = true;
  captureCurrent_ = offscreen;
  return calls + 1;
}

void GlPostProcess::EnsureCapture() {
  if (captureFbo_) return;
  captureTex_ = MakeTexture(windowW_, windowH_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  captureFbo_ = MakeFbo(captureTex_);
}

// Composes again with the bloom settings of the last Resolve. It fails after Configure has rebuilt
// the targets, until the next Finish.
bool GlPostProcess::BeginCapture() {
  if (!finished_) return false;
  EnsureCapture();
  Output(captureFbo_);
  captureCurrent_ = true;
  return true;
}

// Leaves the outputs untouched when the off-screen image does not hold the last picture.
bool GlPostProcess::ReadCapture(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!captureCurrent_) return false;
  width = windowW_;
  height = windowH_;
  std::vector<uint8_t> raw(static_cast<size_t>(width * height * 4));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, captureFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(width * 4);
  for (int y = 0; y < height; ++y) {
    // OpenGL returns the bottom row first, so rows are copied in reverse: at height 720, output
    // row 0 comes from row 719.
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  }
  return true;
}

}  // namespace sky
