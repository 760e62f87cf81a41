/*
 * Attaches small behaviours to objects created on the spot, with no scene loaded, and checks what
 * counted frames or a direct call do to transforms, panels and time.
 */
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/NewCodeGamePlay.h"
#include "gameplay/Rotator.h"
#include "gameplay/rotationscript.h"
#include "platform/engine/Engine.h"

namespace hs::test {
namespace {

TEST(Rotator, TurnsByTheCurveTimesTheSpeedEachFrameAndClearsPitchAndRoll) {
  struct Case {
    AnimationCurve curve;
    float speed;
    float perFrame;
  };
  // 1 x 2 and 0.5 x 4 both give 2 degrees a frame; an empty curve gives 0 whatever the speed.
  for (const Case& c : {Case{AnimationCurve::linear(0, 1, 10, 1), 2.0f, 2.0f}, Case{AnimationCurve::linear(0, 0.5f, 10, 0.5f), 4.0f, 2.0f},
                        Case{AnimationCurve(), 3.0f, 0.0f}}) {
    GameplayFixture f;
    GameObject* o = f.engine().createObject("Spinner");
    o->transform().setEulerAngles({20, 10, 5});
    auto* r = o->addComponent<Rotator>();
    r->curve = c.curve;
    r->speed = c.speed;
    f.frames(1);
    // Read after the first frame, which has already cleared pitch and roll, so the next ten frames
    // differ in yaw alone.
    const float yaw = o->transform().eulerAngles().y;
    EXPECT_NEAR(o->transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(o->transform().eulerAngles().z, 0.0f, 1e-3f);
    f.frames(10);
    EXPECT_NEAR(deltaAngle(yaw, o->transform().eulerAngles().y), 10 * c.perFrame, 1e-2f);
    // One frame and then ten, each a sixtieth of a second.
    EXPECT_NEAR(r->time, 11.0f / 60.0f, 1e-4f);
  }
}

TEST(rotationscript, TurnsBackwardsAboutItsOwnZByAFixedStepPerFrame) {
  GameplayFixture f;
  GameObject* o = f.engine().createObject("Coin");
  o->addComponent<rotationscript>()->speeIt = 6.0f;
  f.frames(5);
  // Five frames of 6 degrees; the signed difference reads -30 even if the angle is stored as 330.
  EXPECT_NEAR(deltaAngle(0.0f, o->transform().eulerAngles().z), -30.0f, 1e-3f);
}

TEST(NewCodeGamePlay, ResumesTimeAndClosesThePanelThatHoldsTheButton) {
  GameplayFixture f;
  GameObject* panel = f.engine().createObject("Tutorial");
  GameObject* button = f.engine().createObject("Close", panel);
  auto* handler = button->addComponent<NewCodeGamePlay>();
  f.engine().time().setTimeScale(0.0f);
  handler->AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart();
  EXPECT_EQ(f.engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace hs::test
