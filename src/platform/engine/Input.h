#pragma once
// What the player (or the autopilot standing in for one) does, as the game reads it: keys and
// named axes, the stick axis, and pointers each with an id of its own (the mouse is one pointer,
// each finger another). A front-end only feeds its window's events in; the engine hands the
// pointers on at the platform-events step of the next frame, in the order they came.
// "Went down" holds for the frame in which the key was pressed.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

// Where the stick axis comes from: the arrow keys and WASD, or the bull's autopilot.
enum class StickSource { Keys, Autopilot };

// Whatever takes the pointers on (the UI's router); positions are screen pixels from the
// bottom left, as the UI measures them.
class PointerSink {
public:
  virtual ~PointerSink() = default;
  virtual void down(int pointerId, int button, Vec2 screen) = 0;
  virtual void move(int pointerId, Vec2 screen) = 0;
  virtual void up(int pointerId, int button, Vec2 screen) = 0;
};

class Input {
public:
  // The window's mouse; fingers have small ids from 0.
  static constexpr int kMousePointer = -1;

  // --- keys (the buttons of a keyboard, by lower-case name: "up", "a", "space")
  void setKey(std::string_view key, bool down);
  bool key(std::string_view key) const { return held_.count(std::string(key)) > 0; }
  bool keyDown(std::string_view key) const { return wentDown_.count(std::string(key)) > 0; }

  // "Horizontal" and "Vertical" come from the arrow keys and WASD unless set directly.
  void setAxis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }
  float axis(std::string_view axis) const;

  // --- the stick axis: x turns, y runs, length at most 1
  // Switching the source lets go of whatever the previous one drove.
  void setStickSource(StickSource source);
  StickSource stickSource() const { return stickSource_; }
  // The driving source's value (the autopilot's, each frame it steers).
  void driveStick(Vec2 axis);
  // Keys: "Horizontal" and "Vertical", a diagonal cut to length 1. Autopilot: what it drove last.
  Vec2 stickAxis() const;

  // --- pointers
  struct Pointer {
    int button = 0;  // mouse: 0 left, 1 right, 2 middle; a finger: 0
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
  };
  void pointerDown(int pointerId, int button, Vec2 screen);
  void pointerMove(int pointerId, Vec2 screen);
  void pointerUp(int pointerId, int button, Vec2 screen);
  // The pointers held down as of this frame's platform events, by id.
  const std::map<int, Pointer>& pointers() const { return pointers_; }
  bool pointerHeld(int pointerId) const { return pointers_.count(pointerId) > 0; }
  void setPointerSink(PointerSink* sink) { sink_ = sink; }

  // Called by the engine: the pointers fed in since the last frame (platform events), and the
  // end of each frame.
  void deliverPointers();
  void endFrame() { wentDown_.clear(); }

private:
  enum class Change { Down, Move, Up };
  struct PointerChange {
    Change change;
    int pointerId;
    int button;
    Vec2 screen;
  };

  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> wentDown_;
  std::unordered_map<std::string, float> axes_;
  StickSource stickSource_ = StickSource::Keys;
  Vec2 driven_{0.0f};
  std::vector<PointerChange> queued_;
  std::map<int, Pointer> pointers_;
  PointerSink* sink_ = nullptr;
};

}  // namespace hs
