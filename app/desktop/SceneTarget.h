#pragma once
// The off-screen colour and depth buffers the scene renders into before it is copied to the
// window: smaller than the window at low quality, multisampled at high quality.

#include "desktop/GlApi.h"

namespace hs {

class SceneTarget {
public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Rebuilds the buffers only when the size or the sample count changed. False when the driver
  // refuses the combination; the caller then draws straight into the window.
  bool ensure(int width, int height, int samples);
  void bind() const;
  // Copies the colour into the bound draw framebuffer's rectangle, filtering when it scales.
  void resolveTo(GLuint drawFramebuffer, int width, int height) const;
  void destroy();

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

private:
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  // OpenGL ES resolves a multisampled buffer only into one of exactly its format, which the
  // window's buffer need not be: there the samples go through this single-sampled copy first.
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColour_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  bool valid_ = false;
};

}  // namespace hs
