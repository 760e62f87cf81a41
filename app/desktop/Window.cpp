/*
 * Owns an SDL window with its GL context and turns SDL's input into plain events placed in
 * drawable pixels. open() takes SDL's video, the window and the context in that order, and close()
 * gives them back in reverse; a failed open() ends up closed as well. Events run from pollEvents()
 * through translate(), which appends at most one WindowEvent per SDL event and uses a small table
 * to turn SDL's finger ids into pointer slots.
 */
#include "desktop/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "desktop/GlApi.h"
#include "platform/log/Log.h"

namespace hs {

Window::Window(Log& log) : log_(log) {}

Window::~Window() { close(); }

bool Window::open(const WindowConfig& config) {
  // Without this, a second open() would overwrite the old handles and lose them, and SDL's video
  // would be started twice but quit once.
  close();
  // Read when the driver starts, so before SDL's video does; hardware drivers ignore it.
  if (config.softwareRendererThreads > 0)
    setenv("LP_NUM_THREADS", std::to_string(config.softwareRendererThreads).c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log_.error(std::string("Window: SDL video could not start: ") + SDL_GetError());
    return false;
  }
  sdlVideo_ = true;

  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A depth buffer lets a scene at the window's own size and sampling be drawn straight into the
  // window instead of into a target copied over afterwards. A driver without such a buffer still
  // gets a window, and the scene keeps its own target.
  for (const int depthBits : {24, 0}) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_ == nullptr) {
      if (depthBits > 0) continue;
      log_.error(std::string("Window: could not be created: ") + SDL_GetError());
      close();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) break;
    if (depthBits > 0) {
      // The window's pixel format was chosen together with the depth buffer, so the round without
      // depth needs a new window, not just another try at the context.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      continue;
    }
    // The error text is read before close(), whose own SDL calls could replace it.
    log_.error(std::string("Window: no ") + (config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
               " context: " + SDL_GetError());
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  setGlFlavour(config.gles ? GlFlavour::Es30 : GlFlavour::Core33);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glRenderer_ = renderer != nullptr ? renderer : "unknown";
  fullscreen_ = config.fullscreen;
  // Comes after the context is current, because the swap interval is set on that context.
  setVsync(config.vsync);
  // A finger held down while an earlier window closed may never send its up event, and would
  // otherwise keep its slot.
  fingerUsed_.fill(false);
  return true;
}

// The context goes before the window it was made for, and SDL's video goes last. Each handle is
// cleared as it is freed, so a repeated call finds nothing to do, and a half-finished open() gives
// back just what it got.
void Window::close() {
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
  }
}

PixelSize Window::drawableSize() const {
  PixelSize size;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

PixelSize Window::windowSize() const {
  PixelSize size;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void Window::setFullscreen(bool fullscreen) {
  if (window_ == nullptr) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.warning(std::string("Window: fullscreen could not change: ") + SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
}

void Window::setVsync(bool vsync) {
  vsync_ = vsync;
  if (window_ == nullptr) return;
  // Some drivers (the offscreen one among them) cannot wait for a display; the frame pacer
  // then holds the frames to the display's rate, which is not worth more than an information
  // line.
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    log_.info(std::string("Window: vsync unavailable: ") + SDL_GetError());
    vsync_ = false;
  }
  // A driver can accept the request and still report an interval of 0, so the result is read back
  // before vsync() promises a wait.
  if (vsync_ && SDL_GL_GetSwapInterval() == 0) vsync_ = false;
}

int Window::refreshRate() const {
  if (window_ == nullptr) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::vector<WindowEvent> Window::pollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translate(event, events);
  return events;
}

// Mouse positions come in window units: with a window 1280 wide and a drawable 2560 wide, x 100
// becomes 200. A window size of zero, as when closed, returns the point unscaled instead of
// dividing by zero.
Vec2 Window::toDrawable(float windowX, float windowY) const {
  const PixelSize window = windowSize();
  const PixelSize drawable = drawableSize();
  if (window.width <= 0 || window.height <= 0) return {windowX, windowY};
  return {windowX * static_cast<float>(drawable.width) / static_cast<float>(window.width),
          windowY * static_cast<float>(drawable.height) / static_cast<float>(window.height)};
}

// SDL's finger ids are arbitrary 64-bit numbers, so each touch borrows a slot from 0 to 9. The id
// is looked up first, so a repeated down cannot take two slots. Only a down event claims one: an
// eleventh finger gets -1, and its moves are dropped too, even if a slot frees meanwhile. The
// lowest free slot is reused first.
int Window::fingerSlot(std::int64_t fingerId, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
  }
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = fingerId;
      return i;
    }
  }
  return -1;
}

void Window::releaseFinger(int slot) {
  if (slot >= 0 && slot < kMaxFingers) fingerUsed_[slot] = false;
}

namespace {

int mouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void Window::translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
  WindowEvent e;
  switch (event.type) {
    case SDL_QUIT:
      e.type = WindowEventType::Quit;
      out.push_back(e);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = WindowEventType::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = WindowEventType::FocusGained; break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: e.type = WindowEventType::Hidden; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: e.type = WindowEventType::Shown; break;
        // This event covers resizes by the user and by the program alike. Its own numbers are in
        // window units, so the drawable is asked for its size instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          e.type = WindowEventType::Resized;
          const PixelSize size = drawableSize();
          e.width = size.width;
          e.height = size.height;
          break;
        }
        default: return;
      }
      out.push_back(e);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches already arrive as finger events; SDL's mouse copies of them would double them.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = mouseButtonIndex(event.button.button);
      if (button < 0) return;
      e.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown
                                                 : WindowEventType::PointerUp;
      e.pointerId = WindowEvent::kMousePointer;
      e.button = button;
      e.position = toDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      out.push_back(e);
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.type = WindowEventType::PointerMove;
      e.pointerId = WindowEvent::kMousePointer;
      e.position = toDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      out.push_back(e);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int slot = fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) return;
      e.type = event.type == SDL_FINGERDOWN   ? WindowEventType::PointerDown
               : event.type == SDL_FINGERUP   ? WindowEventType::PointerUp
                                              : WindowEventType::PointerMove;
      e.pointerId = slot;
      const PixelSize size = drawableSize();
      // SDL gives touch positions as fractions of the window, so they skip toDrawable(): 0.5
      // across a drawable 2560 wide is 1280.
      e.position = {event.tfinger.x * static_cast<float>(size.width),
                    event.tfinger.y * static_cast<float>(size.height)};
      // Freed only now that the slot's number is in the event: the up event still matches its
      // down, and the next finger can take the slot.
      if (event.type == SDL_FINGERUP) releaseFinger(slot);
      out.push_back(e);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
      e.key = SDL_GetKeyName(event.key.keysym.sym);
      e.repeat = event.key.repeat != 0;
      out.push_back(e);
      return;
    case SDL_TEXTINPUT:
      e.type = WindowEventType::Text;
      e.text = event.text.text;
      out.push_back(e);
      return;
    default:
      return;
  }
}

void Window::present() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

}  // namespace hs
