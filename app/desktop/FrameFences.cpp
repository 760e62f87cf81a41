#include "desktop/FrameFences.h"

#include "desktop/GlApi.h"

namespace hs {

namespace {
GLsync sync(void* fence) { return static_cast<GLsync>(fence); }
// A wait is asked in slices, so a lost context cannot hold the game for ever.
constexpr GLuint64 kSliceNanoseconds = 100'000'000;
constexpr int kMostSlices = 50;
}  // namespace

FrameFences::~FrameFences() {
  for (void* f : fences_) glDeleteSync(sync(f));
}

void FrameFences::framePresented() {
#ifdef __EMSCRIPTEN__
  // The browser draws at most one frame per animation frame and WebGL refuses a client wait with
  // a timeout, so the page needs no fence of ours.
  return;
#endif
  if (GLsync f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(f);
  while (static_cast<int>(fences_.size()) > kInFlight) {
    GLsync oldest = sync(fences_.front());
    fences_.pop_front();
    for (int i = 0; i < kMostSlices; ++i) {
      GLenum r = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSliceNanoseconds);
      if (r != GL_TIMEOUT_EXPIRED) break;
    }
    glDeleteSync(oldest);
  }
}

int FrameFences::unfinished() const {
  int n = 0;
  for (void* f : fences_) {
    GLint status = GL_SIGNALED;
    glGetSynciv(sync(f), GL_SYNC_STATUS, 1, nullptr, &status);
    n += status != GL_SIGNALED;
  }
  return n;
}

}  // namespace hs
