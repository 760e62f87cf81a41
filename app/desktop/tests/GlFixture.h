#pragma once
// A hidden window with a live GL context and both renderers, fresh for each test. No context is
// a hard failure: these tests exist to prove the renderer draws on this machine.

#include <gtest/gtest.h>

#include <string>

#include "desktop/Renderer3D.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "platform/log/Log.h"

namespace hs::test {

inline std::string logText(const Log& log) {
  std::string text;
  for (const LogLine& line : log.lines()) text += line.text + "\n";
  return text;
}

class GlFixture : public ::testing::Test {
protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  void SetUp() override {
    log.setEcho(false);
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    ASSERT_TRUE(window.open(config)) << "no OpenGL 3.3 context on this machine:\n" << logText(log);
    ASSERT_TRUE(renderer.init()) << logText(log);
    ASSERT_TRUE(ui.init()) << logText(log);
    const PixelSize size = window.drawableSize();
    ASSERT_EQ(size.width, kWidth);
    ASSERT_EQ(size.height, kHeight);
  }

  void clearWindow(float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  RgbaImage capture() { return captureFrame(log, kWidth, kHeight); }

  Log log;
  Window window{log};
  Renderer3D renderer{log};
  UiRenderer ui{log};
};

}  // namespace hs::test
