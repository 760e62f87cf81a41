/*
 * Hands made-up SDL events to the window's translate() and compares the plain WindowEvents it
 * appends. Small builders make the SDL input and the expected output, and expectSame compares the
 * two lists field by field. Most cases stand alone in a table, but the finger test is one
 * sequence, because the window remembers which fingers are down. The last test goes through SDL's
 * real queue instead of calling translate() directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "GlFixture.h"

namespace hs::test {
namespace {

// SDL marks mouse events it makes up from touches by setting which to SDL_TOUCH_MOUSEID; the
// default 0 stands for an ordinary mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // strncpy fills the rest with zeros when the text is short, so the two-byte string used here is
  // terminated.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

SDL_Event ofType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

struct EventCase {
  const char* name;
  SDL_Event event;
  std::vector<WindowEvent> expected;
};

// This and the two builders below leave other fields at their defaults. expectSame compares those
// as well, so a translation that fills in an extra field fails.
WindowEvent pointer(WindowEventType type, int id, int button, Vec2 position) {
  WindowEvent e;
  e.type = type;
  e.pointerId = id;
  e.button = button;
  e.position = position;
  return e;
}

WindowEvent keyEvent(WindowEventType type, const char* name, bool repeat = false) {
  WindowEvent e;
  e.type = type;
  e.key = name;
  e.repeat = repeat;
  return e;
}

WindowEvent plain(WindowEventType type) {
  WindowEvent e;
  e.type = type;
  return e;
}

// A failed size check returns from this helper only, so the remaining cases of the table still
// run. The name in each message tells which case failed, as they all share one test.
void expectSame(const std::vector<WindowEvent>& got, const std::vector<WindowEvent>& want,
                const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << name;
    EXPECT_EQ(got[i].pointerId, want[i].pointerId) << name;
    EXPECT_EQ(got[i].button, want[i].button) << name;
    EXPECT_EQ(got[i].position, want[i].position) << name;
    EXPECT_EQ(got[i].key, want[i].key) << name;
    EXPECT_EQ(got[i].repeat, want[i].repeat) << name;
    EXPECT_EQ(got[i].text, want[i].text) << name;
    EXPECT_EQ(got[i].width, want[i].width) << name;
    EXPECT_EQ(got[i].height, want[i].height) << name;
  }
}

using WindowEventTest = GlFixture;

TEST_F(WindowEventTest, SdlEventsBecomePlainEvents) {
  constexpr int kMouse = WindowEvent::kMousePointer;
  WindowEvent typed = plain(WindowEventType::Text);
  // One character, é, as two bytes of UTF-8, which must arrive unsplit and unchanged.
  typed.text = "\xC3\xA9";
  WindowEvent resized = plain(WindowEventType::Resized);
  // The SDL event built by windowEvent carries no size, so the expected numbers can only come from
  // the window itself.
  resized.width = kWidth;
  resized.height = kHeight;
  // SDL numbers the buttons left 1, middle 2, right 3, while the expected events use left 0, right
  // 1, middle 2; side buttons give nothing. The mouse copies of a touch are dropped because the
  // finger events already report it, and one tap would otherwise count twice.
  const std::vector<EventCase> cases{
      {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
       {pointer(WindowEventType::PointerDown, kMouse, 0, {10, 20})}},
      {"right release", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40),
       {pointer(WindowEventType::PointerUp, kMouse, 1, {30, 40})}},
      {"middle press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2),
       {pointer(WindowEventType::PointerDown, kMouse, 2, {1, 2})}},
      {"side button", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2), {}},
      {"motion", mouseMotion(5, 6), {pointer(WindowEventType::PointerMove, kMouse, 0, {5, 6})}},
      {"touch's mouse copy", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), {}},
      {"touch's mouse motion", mouseMotion(1, 1, SDL_TOUCH_MOUSEID), {}},
      {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), {keyEvent(WindowEventType::KeyDown, "Escape")}},
      {"held a", key(SDL_KEYDOWN, SDLK_a, true), {keyEvent(WindowEventType::KeyDown, "A", true)}},
      {"space up", key(SDL_KEYUP, SDLK_SPACE), {keyEvent(WindowEventType::KeyUp, "Space")}},
      {"text", text("\xC3\xA9"), {typed}},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {plain(WindowEventType::FocusLost)}},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {plain(WindowEventType::FocusGained)}},
      {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {resized}},
      {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), {}},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {plain(WindowEventType::Hidden)}},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), {plain(WindowEventType::Hidden)}},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), {plain(WindowEventType::Shown)}},
      {"maximised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), {plain(WindowEventType::Shown)}},
      {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), {plain(WindowEventType::Shown)}},
      {"quit", ofType(SDL_QUIT), {plain(WindowEventType::Quit)}},
  };
  for (const EventCase& c : cases) {
    // translate() appends to the vector, so each case needs a fresh one.
    std::vector<WindowEvent> got;
    window.translate(c.event, got);
    expectSame(got, c.expected, c.name);
  }
}

// Finger 7001 gets id 0 and 9002 gets id 1. Lifting 7001 frees 0, which 5003 then takes although 1
// is still held. Six events go in and five come out, since the motion of 4444 has no press before
// it.
TEST_F(WindowEventTest, FingersGetSmallIdsReusedOnceLifted) {
  std::vector<WindowEvent> got;
  window.translate(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), got);
  window.translate(finger(SDL_FINGERDOWN, 9002, 0.1f, 0.1f), got);
  window.translate(finger(SDL_FINGERMOTION, 7001, 0.25f, 0.5f), got);
  window.translate(finger(SDL_FINGERUP, 7001, 0.25f, 0.5f), got);
  window.translate(finger(SDL_FINGERDOWN, 5003, 1.0f, 1.0f), got);
  window.translate(finger(SDL_FINGERMOTION, 4444, 0.0f, 0.0f), got);  // never went down
  const float w = kWidth;
  const float h = kHeight;
  // Positions come out in pixels: the fraction times the window's size, so (1, 1) is the full
  // width and height.
  expectSame(got,
             {pointer(WindowEventType::PointerDown, 0, 0, {w * 0.5f, h * 0.25f}),
              pointer(WindowEventType::PointerDown, 1, 0, {w * 0.1f, h * 0.1f}),
              pointer(WindowEventType::PointerMove, 0, 0, {w * 0.25f, h * 0.5f}),
              pointer(WindowEventType::PointerUp, 0, 0, {w * 0.25f, h * 0.5f}),
              pointer(WindowEventType::PointerDown, 0, 0, {w, h})},
             "fingers");
}

TEST_F(WindowEventTest, PumpDeliversQueuedEventsInOrder) {
  // Without this, events from opening the window would break the exact count of two below.
  window.pollEvents();  // whatever opening the window queued
  SDL_Event quit = ofType(SDL_QUIT);
  SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
  // SDL_PushEvent copies the event into the queue. The press goes in first, so it must come out
  // first.
  SDL_PushEvent(&press);
  SDL_PushEvent(&quit);
  const std::vector<WindowEvent> events = window.pollEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
  EXPECT_EQ(events[1].type, WindowEventType::Quit);
}

}  // namespace
}  // namespace hs::test
