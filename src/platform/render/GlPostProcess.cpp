#include "platform/render/GlPostProcess.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/GlShaderSources.h"

namespace sky {

namespace {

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

GLuint MakeFbo(GLuint colorTex) {
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
  return f;
}

}  // namespace

GlPostProcess::~GlPostProcess() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (blackTex_) glDeleteTextures(1, &blackTex_);
}

bool GlPostProcess::Init(std::string& error) {
  if (!bright_.Build(glsl::kFullscreenVertex, glsl::kBrightFragment, error)) return false;
  if (!blur_.Build(glsl::kFullscreenVertex, glsl::kBlurFragment, error)) return false;
  if (!composite_.Build(glsl::kFullscreenVertex, glsl::kCompositeFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  const uint8_t black[4] = {0, 0, 0, 255};
  blackTex_ = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
  return true;
}

void GlPostProcess::Release() {
  GLuint fbos[] = {msaaFbo_, sceneFbo_, bloomFbo_[0], bloomFbo_[1], finalFbo_};
  for (GLuint f : fbos) {
    if (f) glDeleteFramebuffers(1, &f);
  }
  GLuint texs[] = {sceneTex_, bloomTex_[0], bloomTex_[1], finalTex_};
  for (GLuint t : texs) {
    if (t) glDeleteTextures(1, &t);
  }
  GLuint rbs[] = {msaaColor_, msaaDepth_, sceneDepth_};
  for (GLuint r : rbs) {
    if (r) glDeleteRenderbuffers(1, &r);
  }
  msaaFbo_ = sceneFbo_ = bloomFbo_[0] = bloomFbo_[1] = finalFbo_ = 0;
  sceneTex_ = bloomTex_[0] = bloomTex_[1] = finalTex_ = 0;
  msaaColor_ = msaaDepth_ = sceneDepth_ = 0;
}

void GlPostProcess::Configure(int windowWidth, int windowHeight, float resolutionScale, int msaaSamples) {
  int w = std::max(1, static_cast<int>(std::lround(windowWidth * resolutionScale)));
  int h = std::max(1, static_cast<int>(std::lround(windowHeight * resolutionScale)));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int samples = std::min(msaaSamples, static_cast<int>(maxSamples));
  if (w == sceneW_ && h == sceneH_ && samples == samples_ && windowWidth == windowW_ && windowHeight == windowH_) return;
  Release();
  windowW_ = windowWidth;
  windowH_ = windowHeight;
  sceneW_ = w;
  sceneH_ = h;
  samples_ = samples;

  sceneTex_ = MakeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
  sceneFbo_ = MakeFbo(sceneTex_);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);

  if (samples > 1) {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  }
  int bw = std::max(1, w / 4), bh = std::max(1, h / 4);
  for (int i = 0; i < 2; ++i) {
    bloomTex_[i] = MakeTexture(bw, bh, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
    bloomFbo_[i] = MakeFbo(bloomTex_[i]);
  }
  finalTex_ = MakeTexture(windowWidth, windowHeight, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  finalFbo_ = MakeFbo(finalTex_);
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

int GlPostProcess::Finish(bool bloom, float threshold, float intensity) {
  int calls = 0;
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  int bw = std::max(1, sceneW_ / 4), bh = std::max(1, sceneH_ / 4);
  if (bloom) {
    glViewport(0, 0, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
    bright_.Use();
    glUniform1i(bright_.Uniform("uScene"), 0);
    glUniform1f(bright_.Uniform("uThreshold"), threshold);
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    DrawFullscreen();
    ++calls;
    blur_.Use();
    glUniform1i(blur_.Uniform("uSource"), 0);
    int stepLoc = blur_.Uniform("uStep");
    for (int pass = 0; pass < 2; ++pass) {
      float spread = 1.0f + static_cast<float>(pass);
      glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[1]);
      glUniform2f(stepLoc, spread / static_cast<float>(bw), 0.0f);
      glBindTexture(GL_TEXTURE_2D, bloomTex_[0]);
      DrawFullscreen();
      glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
      glUniform2f(stepLoc, 0.0f, spread / static_cast<float>(bh));
      glBindTexture(GL_TEXTURE_2D, bloomTex_[1]);
      DrawFullscreen();
      calls += 2;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  glViewport(0, 0, windowW_, windowH_);
  composite_.Use();
  glUniform1i(composite_.Uniform("uScene"), 0);
  glUniform1i(composite_.Uniform("uBloom"), 1);
  glUniform1f(composite_.Uniform("uBloomIntensity"), bloom ? intensity : 0.0f);
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomTex_[0] : blackTex_);
  glActiveTexture(GL_TEXTURE0);
  DrawFullscreen();
  ++calls;
  glDepthMask(GL_TRUE);
  return calls;
}

void GlPostProcess::BindFinal() {
  glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
  glViewport(0, 0, windowW_, windowH_);
}

void GlPostProcess::Present() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, windowW_, windowH_, 0, 0, windowW_, windowH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlPostProcess::ReadFinal(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!finalFbo_) return false;
  width = windowW_;
  height = windowH_;
  std::vector<uint8_t> raw(static_cast<size_t>(width * height * 4));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(width * 4);
  for (int y = 0; y < height; ++y) {
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  }
  return true;
}

}  // namespace sky
