#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its size, fullscreen and
// vsync, and an event pump that hands out plain WindowEvents.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace hs {

class Log;

struct WindowConfig {
  std::string title = "Hornstorm";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // borderless desktop-sized
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;      // for tests and tools that only read frames back
  bool gles = false;        // an OpenGL ES 3.0 context, as on a phone
  // Threads Mesa's software rasteriser may draw on when no GPU is there (LP_NUM_THREADS, which
  // wins when already set). A frame of this game is small: past a few threads each one adds more
  // waking, waiting and cache traffic than drawing, and the CPU time of a frame grows with them.
  // 0 leaves the choice to the driver (one per core).
  int softwareRendererThreads = 4;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

class Window {
public:
  explicit Window(Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with one log line saying why, when SDL or the GL context cannot be had.
  bool open(const WindowConfig& config);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  PixelSize drawableSize() const;  // what GL renders into; larger than the window on HiDPI
  PixelSize windowSize() const;
  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  void setVsync(bool vsync);
  // Whether the swap waits for the display: asked for, and taken by the driver.
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on; 0 when the driver does not say.
  int refreshRate() const;
  const std::string& glRenderer() const { return glRenderer_; }

  // Everything that arrived since the last call, in order.
  std::vector<WindowEvent> pollEvents();
  // One SDL event as zero or more WindowEvents; public so that synthetic events can be replayed.
  void translate(const SDL_Event& event, std::vector<WindowEvent>& out);

  void present();

private:
  Vec2 toDrawable(float windowX, float windowY) const;
  int fingerSlot(std::int64_t fingerId, bool claim);
  void releaseFinger(int slot);

  Log& log_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlVideo_ = false;
  bool fullscreen_ = false;
  bool vsync_ = true;
  std::string glRenderer_;
  static constexpr int kMaxFingers = 10;
  std::array<std::int64_t, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
};

}  // namespace hs
