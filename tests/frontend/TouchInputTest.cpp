// The window's own input path, end to end: SDL's mouse, finger and key events go into the real
// game in a window without a display (SDL's offscreen driver), and the mission answers them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "DesktopGame.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/GameManager.h"
#include "gameplay/VirtualJoystick.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Animator.h"
#include "support/TempDir.h"
#include "WindowedGame.h"

namespace hs::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A point of an element in window pixels (top-left origin), `at` across its drawn box.
Vec2 windowPoint(Engine& engine, const char* path, Vec2 at = Vec2(0.5f)) {
  RectTransform::Box b = engine.findByPath(path)->getComponent<RectTransform>()->drawnBox();
  Vec2 ui = b.min + b.size * at;
  return {ui.x, static_cast<float>(kHeight) - ui.y};
}

void mouse(Uint32 type, Vec2 p) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
  }
  SDL_PushEvent(&e);
}

void finger(Uint32 type, SDL_FingerID id, Vec2 p) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = p.x / kWidth;
  e.tfinger.y = p.y / kHeight;
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
}

void key(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  SDL_PushEvent(&e);
}

// Runs the mission scene in a hidden window for `frames` frames at a fixed 60 per second. The
// step for frame N runs before that frame's events are read: what it pushes, frame N + 1 sees.
void playWindowed(const TempDir& dir, int frames, std::map<int, std::function<void(Engine&)>> steps) {
  GameOptions game = windowedTestGame(dir);
  DesktopOptions options;
  options.startScene = "GamePlay";
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.quality = 0;
  options.screenshot = (dir.path() / "last.png").string();
  options.screenshotAt = static_cast<float>(frames) / 60.0f;
  int frame = 0;
  options.beforeFrame = [&](Engine& engine) {
    if (auto it = steps.find(++frame); it != steps.end()) it->second(engine);
  };
  EXPECT_EQ(runDesktop(std::move(game), options), 0);
  EXPECT_GE(frame, frames);
}

const char* const kStick = "Canvas/GameplayPanel/Joystick";
const char* const kKnob = "Canvas/GameplayPanel/Joystick/Knob";
const char* const kAttack = "Canvas/GameplayPanel/AttackButton";

Vec2 knobAt(Engine& engine) { return engine.findByPath(kKnob)->getComponent<RectTransform>()->anchoredPosition; }
float stickSize(Engine& engine) { return engine.findByPath(kStick)->getComponent<RectTransform>()->size().y; }

// A phone held in both hands: one thumb holds the stick forward while the other taps ATTACK.
// The mouse starts the mission, and after the fingers the keyboard pushes the stick.
TEST(WindowInput, OneFingerSteersWhileAnotherAttacksAndMouseAndKeysStillWork) {
  TempDir dir;
  const SDL_FingerID thumb = 7001, other = 7002;
  Vec3 startedAt(0.0f);
  int attackClicks = 0;
  int attacksBefore = 0;
  auto bull = [](Engine&) { return GameManager::instance->bull(); };
  auto attacks = [](Engine&) { return GameManager::instance->bullControl()->animator->triggerCount("attack"); };
  std::map<int, std::function<void(Engine&)>> steps;
  // The mouse clicks START.
  steps[30] = [&](Engine& e) { mouse(SDL_MOUSEBUTTONDOWN, windowPoint(e, "Canvas/InstructionsPanel/Card/StartButton")); };
  steps[31] = [&](Engine& e) { mouse(SDL_MOUSEBUTTONUP, windowPoint(e, "Canvas/InstructionsPanel/Card/StartButton")); };
  steps[35] = [&](Engine& e) {
    ASSERT_TRUE(e.findByPath("Canvas/GameplayPanel")->activeInHierarchy());
    e.findByPath(kAttack)->getComponent<Button>()->addListener([&] { ++attackClicks; });
    startedAt = bull(e)->transform().position();
    attacksBefore = attacks(e);
    finger(SDL_FINGERDOWN, thumb, windowPoint(e, kStick));
  };
  // Full forward: the top edge of the base, above its centre.
  steps[36] = [&](Engine& e) { finger(SDL_FINGERMOTION, thumb, windowPoint(e, kStick, {0.5f, 1.0f})); };
  steps[40] = [&](Engine& e) {
    EXPECT_NEAR(VirtualJoystick::inputVector.y, 1.0f, 1e-4f);
    finger(SDL_FINGERDOWN, other, windowPoint(e, kAttack));
  };
  steps[42] = [&](Engine& e) {
    EXPECT_EQ(e.input().pointers().size(), 2u);  // both fingers down at once
    finger(SDL_FINGERUP, other, windowPoint(e, kAttack));
  };
  steps[44] = [&](Engine& e) {
    EXPECT_EQ(attackClicks, 1);
    EXPECT_GT(attacks(e), attacksBefore);
    // The thumb still has the stick: the other finger neither moved nor released it.
    EXPECT_NEAR(VirtualJoystick::inputVector.y, 1.0f, 1e-4f);
    EXPECT_NEAR(knobAt(e).y, stickSize(e) / 3.0f, 1e-3f);
  };
  steps[70] = [&](Engine& e) {
    // About half a second at full speed (20 units per second), less the start of the run.
    Vec3 moved = bull(e)->transform().position() - startedAt;
    moved.y = 0.0f;
    EXPECT_GT(glm::length(moved), 5.0f);
    finger(SDL_FINGERUP, thumb, windowPoint(e, kStick, {0.5f, 1.0f}));
  };
  steps[72] = [&](Engine& e) {
    EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0.0f));
    EXPECT_EQ(knobAt(e), Vec2(0.0f));
    EXPECT_TRUE(e.input().pointers().empty());
    key(SDL_KEYDOWN, SDLK_UP);
    key(SDL_KEYDOWN, SDLK_RIGHT);
  };
  // A diagonal from two keys is cut to length 1, and the knob shows it.
  steps[76] = [&](Engine& e) {
    const float d = std::sqrt(0.5f);
    EXPECT_NEAR(VirtualJoystick::inputVector.x, d, 1e-4f);
    EXPECT_NEAR(VirtualJoystick::inputVector.y, d, 1e-4f);
    EXPECT_NEAR(knobAt(e).x, d * stickSize(e) / 3.0f, 1e-3f);
    EXPECT_NEAR(knobAt(e).y, d * stickSize(e) / 3.0f, 1e-3f);
    key(SDL_KEYUP, SDLK_UP);
    key(SDL_KEYUP, SDLK_RIGHT);
  };
  steps[79] = [&](Engine& e) {
    EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0.0f));
    EXPECT_EQ(knobAt(e), Vec2(0.0f));
    // The mouse drags the stick as a finger does.
    mouse(SDL_MOUSEBUTTONDOWN, windowPoint(e, kStick, {1.0f, 0.5f}));
  };
  steps[81] = [&](Engine& e) {
    EXPECT_NEAR(VirtualJoystick::inputVector.x, 1.0f, 1e-2f);  // the mouse's whole pixels
    mouse(SDL_MOUSEMOTION, windowPoint(e, kStick, {0.5f, 0.0f}));
  };
  steps[83] = [&](Engine& e) {
    EXPECT_NEAR(VirtualJoystick::inputVector.y, -1.0f, 1e-2f);
    mouse(SDL_MOUSEBUTTONUP, windowPoint(e, kStick, {0.5f, 0.0f}));
  };
  steps[85] = [&](Engine& e) {
    EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0.0f));
    EXPECT_EQ(knobAt(e), Vec2(0.0f));
  };
  playWindowed(dir, 88, std::move(steps));
  EXPECT_NE(attackClicks, 0) << "the mission never got as far as the fingers";
}

}  // namespace
}  // namespace hs::test
