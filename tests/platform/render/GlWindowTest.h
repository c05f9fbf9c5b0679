#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace sky::test {

// Base of the tests that draw: one hidden OpenGL 3.3 window per suite, and a renderer made
// for each test that reads its frames back instead of swapping. Needs a display (CI runs the
// tests under xvfb-run); skips cleanly without one.
class GlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    WindowOptions o;
    o.hidden = true;
    window_ = Window::Open(o, &openError_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  // Skips without a display or a window; else makes `renderer`.
  void OpenRenderer() {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 window: " << openError_;
    std::string error;
    renderer = GlRenderer::Create(*window_, &error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->SetSwap(false);
  }

  std::unique_ptr<GlRenderer> renderer;
  static inline Window* window_ = nullptr;
  static inline std::string openError_;
};

}  // namespace sky::test
