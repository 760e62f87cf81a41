#pragma once
// The game in a window: SDL2 events become the engine's input (the mouse and each finger a
// pointer of its own, the keys), the engine runs its frame, and the renderer draws the scene and
// the UI over it. Losing the focus pauses the game and its sound until the focus comes back.
// Frames are paced (see FramePacer); a hidden or minimised window draws nothing but keeps its game
// and its sound going.

#include <functional>
#include <string>
#include <vector>

#include "GameSetup.h"

namespace hs {

class Engine;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string startScene;       // empty: the splash scene
  int quality = -1;             // forces a quality level when 0..2
  std::string screenshot;       // write a PNG at `screenshotAt` game seconds and exit
  float screenshotAt = 0.0f;
  bool hidden = false;          // no visible window (screenshots on a machine without display)
  bool debugKeys = false;       // let P and O through to the mission's debug keys
  bool exitAfterFirstFrame = false;  // start-up measurement: present one frame, report, stop
  bool autoplay = false;        // the bull's autopilot plays free missions, one after another
  bool gles = false;            // render through OpenGL ES 3.0, as the phone build does
  std::string advert;           // "interstitial" or "rewarded": put one up once it is loaded
  // -1: vsync, or the display's refresh rate where the driver cannot wait for it; 0: as fast as
  // it goes (measurements); N: at most N frames per second, without vsync.
  int fps = -1;
  // Buttons pressed by path at game times (screenshots of screens past the first).
  struct TimedPress {
    float at = 0.0f;
    std::string path;
  };
  std::vector<TimedPress> presses;
  std::function<bool()> stop;   // asked every frame; true ends the game (a signal, say)
  // Called before each engine frame: a test drives the menus through it to the frame it shoots.
  std::function<void(Engine&)> beforeFrame;
  // Called after each presented frame with the frames the GPU has not finished drawing.
  std::function<void(int)> presented;
};

// Returns the process exit status; 2 when no window could be opened.
int runDesktop(GameOptions game, const DesktopOptions& options);

// Whether a window with a GL context can be opened here (for the run script).
bool desktopAvailable();

}  // namespace hs
