/*
 * Allocates a framebuffer with colour and depth renderbuffers, lets the scene draw into it, then
 * copies the colour to another framebuffer. The working order is ensure, bind, draw, resolveTo,
 * since the last two methods use the names and size that ensure stored. These calls move the
 * global framebuffer binding, and bind also sets the viewport, so later drawing starts from the
 * state they leave. destroy returns the object to its empty state, from which ensure can build
 * again.
 */
#include "desktop/SceneTarget.h"

namespace hs {

SceneTarget::~SceneTarget() { destroy(); }

bool SceneTarget::ensure(int width, int height, int samples) {
  // A refused combination is remembered too: its names stay allocated with valid_ false, so asking
  // again for the same size and sample count returns false without new driver work.
  if (framebuffer_ != 0 && width == width_ && height == height_ && samples == samples_) {
    return valid_;
  }
  destroy();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The second framebuffer exists only for ES with more than one sample. A zero
  // resolveFramebuffer_ is how resolveTo knows to blit straight from the first.
  if (samples > 1 && glFlavour() == GlFlavour::Es30) {
    glGenFramebuffers(1, &resolveFramebuffer_);
    glGenRenderbuffers(1, &resolveColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
    valid_ = valid_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return valid_;
}

void SceneTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void SceneTarget::resolveTo(GLuint drawFramebuffer, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (resolveFramebuffer_ != 0) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
  // A multisampled source must be resolved at its own size, so only a single-sampled target is
  // ever scaled up.
  const bool scales = width != width_ || height != height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    scales ? GL_LINEAR : GL_NEAREST);
  // GL_FRAMEBUFFER covers the read binding as well, so neither binding still points at this
  // target's buffers when the caller goes on.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
}

// The GL context that made the names must be current while any are held, also when the destructor
// calls this. Zeroing them makes a second call harmless and forces the next ensure to rebuild.
void SceneTarget::destroy() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (resolveFramebuffer_ != 0) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (resolveColour_ != 0) glDeleteRenderbuffers(1, &resolveColour_);
  framebuffer_ = colour_ = depth_ = resolveFramebuffer_ = resolveColour_ = 0;
  width_ = height_ = samples_ = 0;
  valid_ = false;
}

}  // namespace hs
