/*
 * Tests the stick, the bull's movement and the head-on kill, mostly inside a game built by
 * GameplayFixture. The static VirtualJoystick::inputVector joins them: the stick tests check what
 * pointers and keys write into it, while the movement tests write it themselves and measure where
 * the bull goes. Most kill tests pass a handmade collision to onCollisionEnter and read the coins,
 * labels and sounds that follow. The last one lets the physics bring about the collision, so it
 * covers the path from stick to payment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameplayFixture.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/HumanController2.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/Rigidbody.h"

namespace hs::test {
namespace {

// ---- the stick

TEST(StickMapping, CornerPivotsMapTheBaseOntoMinusOneToOne) {
  const Vec2 size{250.0f, 250.0f};
  struct Case {
    Vec2 local, pivot;
    Vec3 input;
  };
  const float d = 1.0f / std::sqrt(2.0f);
  // For pivot 0 the input is 2 * local / size - 1, so 125 of 250 gives 0 and 250 gives 1; for
  // pivot 1 the shift is +1 instead. Anything longer than 1 is cut to length 1: 1000 gives 7, then
  // 1, and the corner (-1, -1) becomes (-d, -d). The point (0.5, 0.5) is only 0.71 long and stays
  // as it is.
  for (const Case& c : {Case{{125, 125}, {0, 0}, {0, 0, 0}}, Case{{250, 125}, {0, 0}, {1, 0, 0}},
                        Case{{125, 250}, {0, 0}, {0, 1, 0}}, Case{{0, 0}, {0, 0}, {-d, -d, 0}},
                        Case{{-125, -125}, {1, 1}, {0, 0, 0}}, Case{{0, -125}, {1, 1}, {1, 0, 0}},
                        Case{{1000, 125}, {0, 0}, {1, 0, 0}}, Case{{187.5f, 187.5f}, {0, 0}, {0.5f, 0.5f, 0}},
                        // A centred pivot shifts the input by -1, as the stick expects a corner.
                        Case{{0, 0}, {0.5f, 0.5f}, {-d, -d, 0}}}) {
    const Vec3 got = VirtualJoystick::inputFor(c.local, size, c.pivot);
    EXPECT_NEAR(got.x, c.input.x, 1e-5f) << c.local.x << "," << c.local.y;
    EXPECT_NEAR(got.y, c.input.y, 1e-5f) << c.local.x << "," << c.local.y;
    // The small excess allows for rounding in the division by the length.
    EXPECT_LE(glm::length(got), 1.0f + 1e-6f);
  }
}

TEST(Stick, DragBeyondTheEdgeGivesLengthOneAndReleaseReturnsTheKnob) {
  GameplayFixture f;
  f.challenge(0);
  f.frames(1);
  f.manager().StartGame();
  f.frames(1);
  GameObject* base = f.engine().findByPath("Canvas/GameplayPanel/Joystick");
  ASSERT_NE(base, nullptr);
  auto* rect = base->getComponent<RectTransform>();
  auto* knob = base->child(0)->getComponent<RectTransform>();
  const RectTransform::Box box = rect->canvasBox();
  const Vec2 centre = box.min + box.size * 0.5f;  // canvas units are pixels at 1280 × 720
  PointerEvent press;
  // Three widths from the centre would be an input of 6, well past the edge.
  press.position = centre + Vec2(box.size.x * 3.0f, 0.0f);
  // The hooks are called straight on the base's components, so no pointer routing or hit test
  // takes part.
  for (const auto& c : base->components()) c->onPointerDown(press);
  EXPECT_NEAR(VirtualJoystick::inputVector.x, 1.0f, 1e-5f);
  EXPECT_NEAR(VirtualJoystick::inputVector.y, 0.0f, 1e-5f);
  // The knob travels a third of the base's size at full input, not to where the finger is.
  EXPECT_NEAR(knob->anchoredPosition.x, box.size.x / 3.0f, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition.y, 0.0f, 1e-3f);

  PointerEvent drag;
  // A quarter of the height is half the way from the centre to the edge, hence an input of 0.5 and
  // a knob offset of half its full travel.
  drag.position = centre + Vec2(0.0f, box.size.y * 0.25f);
  for (const auto& c : base->components()) c->onDrag(drag);
  EXPECT_NEAR(VirtualJoystick::inputVector.y, 0.5f, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.y, box.size.y * 0.5f / 3.0f, 1e-3f);

  for (const auto& c : base->components()) c->onPointerUp(drag);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0.0f));
  EXPECT_EQ(knob->anchoredPosition, Vec2(0.0f));
}

// The first pointer on the stick keeps it: a second finger landing on it and lifting neither
// moves nor releases it. The arrow keys push the stick only while no pointer holds it, and the
// knob goes where they put it; letting go of them releases it.
TEST(Stick, KeepsToItsPointerAndFollowsTheKeysWhileNoneHoldsIt) {
  GameplayFixture f;
  f.challenge(0);
  f.frames(1);
  f.manager().StartGame();
  f.frames(1);
  GameObject* base = f.engine().findByPath("Canvas/GameplayPanel/Joystick");
  ASSERT_NE(base, nullptr);
  auto* knob = base->child(0)->getComponent<RectTransform>();
  const RectTransform::Box box = base->getComponent<RectTransform>()->canvasBox();
  const Vec2 centre = box.min + box.size * 0.5f;
  // Takes the hook as a member pointer, so one helper sends presses, drags and releases under a
  // chosen pointer id.
  auto send = [&](void (Component::*hook)(const PointerEvent&), int pointer, Vec2 at) {
    PointerEvent e;
    e.pointerId = pointer;
    e.position = at;
    for (const auto& c : base->components()) (c.get()->*hook)(e);
  };
  const Vec2 forward = centre + Vec2(0.0f, box.size.y * 0.5f);
  send(&Component::onPointerDown, 0, forward);
  // The second pointer uses the corner, which would turn the input to (-d, -d) if the stick
  // listened to it.
  send(&Component::onPointerDown, 1, box.min);
  send(&Component::onDrag, 1, box.min);
  send(&Component::onPointerUp, 1, box.min);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0, 1, 0));
  f.engine().input().setKey("right", true);  // the finger overrules the keys
  f.frames(2);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0, 1, 0));
  EXPECT_NEAR(knob->anchoredPosition.y, box.size.y / 3.0f, 1e-3f);
  // The right key is still down when the first pointer lifts, so the next frame must hand the
  // stick to the keys instead of leaving it at zero.
  send(&Component::onPointerUp, 0, forward);
  f.frames(1);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(1, 0, 0));
  EXPECT_NEAR(knob->anchoredPosition.x, box.size.x / 3.0f, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition.y, 0.0f, 1e-3f);
  f.engine().input().setKey("right", false);
  f.frames(1);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0.0f));
  EXPECT_EQ(knob->anchoredPosition, Vec2(0.0f));
  // Without a key involved the stick is left alone: what another source set stays.
  VirtualJoystick::inputVector = {0, -1, 0};
  f.frames(1);
  EXPECT_EQ(VirtualJoystick::inputVector, Vec3(0, -1, 0));
  EXPECT_NEAR(knob->anchoredPosition.y, -box.size.y / 3.0f, 1e-3f);
}

// ---- running and turning

struct BullRig {
  GameplayFixture f;
  // Points into the world that f keeps alive, so it must not be used after the rig is gone.
  CharacterControl* bull = nullptr;
  BullRig() {
    f.challenge(0);  // before start: no civilians about
    f.frames(2);
    bull = f.manager().bullControl();
  }
  Vec3 position() const { return bull->transform().position(); }
  // Reads the rotation the bull is steering to, not the one its body has reached; the turning test
  // compares the two at its end.
  float yaw() const { return quatToEuler(bull->targetRotation).y; }
  Animator& anim() const { return *bull->gameObject().getComponent<Animator>(); }
};

TEST(Bull, FullForwardRunsTwentyUnitsASecondAlongItsHeading) {
  BullRig r;
  const Vec3 start = r.position();
  const Vec3 heading = r.bull->transform().forward();
  // With no pointer or key in play the stick leaves this value alone, so one write lasts for the
  // whole run.
  VirtualJoystick::inputVector = {0, 1, 0};
  r.f.seconds(1.0f);
  const Vec3 moved = r.position() - start;
  // The dot product is the distance covered along the heading, and the cross product below is the
  // drift to the side. A bull that ran the right distance in a wrong direction would fail.
  EXPECT_NEAR(glm::dot(moved, heading), 20.0f, 0.6f);
  EXPECT_NEAR(glm::length(glm::cross(moved, heading)), 0.0f, 0.1f);
  EXPECT_FALSE(r.anim().getBool("isIdle"));
  EXPECT_FLOAT_EQ(r.anim().getFloat("walk"), 1.0f);

  VirtualJoystick::inputVector = Vec3(0.0f);
  r.f.frames(2);  // at least one physics step
  const Vec3 v = r.bull->gameObject().getComponent<Rigidbody>()->velocity();
  // Only the horizontal speed counts here; any settling up or down on the ground is left out.
  EXPECT_NEAR(std::hypot(v.x, v.z), 0.0f, 0.05f);
  EXPECT_TRUE(r.anim().getBool("isIdle"));
}

TEST(Bull, FullBackBacksAtAQuarterOfTheSpeed) {
  BullRig r;
  const Vec3 start = r.position();
  const Vec3 heading = r.bull->transform().forward();
  VirtualJoystick::inputVector = {0, -1, 0};
  r.f.seconds(1.0f);
  // A quarter of 20 units per second over one second, backwards, gives -5.
  EXPECT_NEAR(glm::dot(r.position() - start, heading), -5.0f, 0.3f);
  EXPECT_FLOAT_EQ(r.anim().getFloat("walk"), -0.25f);
  EXPECT_FALSE(r.anim().getBool("isIdle"));
}

TEST(Bull, SidewaysOnlyTurnsInPlaceAtAHundredDegreesASecond) {
  BullRig r;
  const Vec3 start = r.position();
  const float yaw0 = r.yaw();
  VirtualJoystick::inputVector = {1, 0, 0};
  r.f.seconds(1.0f);
  // The difference is taken as an angle because yaw can wrap: a turn of 100 from 170 ends at -90,
  // where plain subtraction gives -260.
  EXPECT_NEAR(deltaAngle(yaw0, r.yaw()), 100.0f, 2.0f);
  EXPECT_NEAR(glm::length(r.position() - start), 0.0f, 0.15f);  // contact jitter only
  EXPECT_FLOAT_EQ(r.anim().getFloat("walk"), 0.0f);
  // Turning alone counts as idle for the animator, unlike running or backing.
  EXPECT_TRUE(r.anim().getBool("isIdle"));
  EXPECT_TRUE(rotationsEqual(r.bull->transform().rotation(), r.bull->targetRotation));
}

// ---- the head-on kill

Collision contact(GameObject* other, Collider* mine) {
  Collision c;
  c.gameObject = other;
  ContactPoint p;
  p.thisCollider = mine;
  p.normal = {0, 0, -1};
  c.contacts.push_back(p);
  return c;
}

TEST(Kill, OnlyAHumanOnTheHeadCounts) {
  struct Case {
    const char* otherTag;
    bool onHead;
    bool kills;
  };
  // The first case meets both conditions, and the others break one at a time: the body instead of
  // the head, or a tag other than "Human".
  for (const Case c : {Case{"Human", true, true}, Case{"Human", false, false}, Case{"Untagged", true, false},
                       Case{"FailPoint", true, false}}) {
    // A new rig for each case starts the coins, the kill count and the played sounds from zero
    // again.
    BullRig r;
    GameObject* other = r.f.engine().createObject("Other");
    other->setTag(c.otherTag);
    Collider* head = r.bull->gameObject().find("Head")->getComponent<Collider>();
    Collider* body = r.bull->gameObject().getComponent<Collider>();
    r.bull->onCollisionEnter(contact(other, c.onHead ? head : body));
    EXPECT_EQ(r.f.prefs().getInt("Coins"), c.kills ? 100 : 0) << c.otherTag << " " << c.onHead;
    EXPECT_EQ(r.bull->canRun, !c.kills);
    EXPECT_EQ(r.f.text(kKills), c.kills ? "1     3" : "0     3");
    EXPECT_EQ(r.f.played("hit"), c.kills ? 1 : 0);
  }
}

TEST(Kill, TwoKillsASecondApartRunAgainOneAndAHalfSecondsAfterTheFirst) {
  BullRig r;
  GameObject* human = r.f.engine().createObject("Human");
  human->setTag("Human");
  Collider* head = r.bull->gameObject().find("Head")->getComponent<Collider>();
  // The stick stays fully forward to the end of the test, so any standing still comes from the
  // stun and not from missing input.
  VirtualJoystick::inputVector = {0, 1, 0};
  r.bull->onCollisionEnter(contact(human, head));
  r.f.seconds(1.0f);
  const Vec3 stood = r.position();
  EXPECT_FALSE(r.bull->canRun);
  // This kill falls inside the first one's stun. It pays as usual but does not lengthen the stun:
  // the bull still stands at 1.45 s and runs by 1.55 s.
  r.bull->onCollisionEnter(contact(human, head));
  r.f.seconds(0.45f);
  EXPECT_FALSE(r.bull->canRun);
  EXPECT_NEAR(glm::length(r.position() - stood), 0.0f, 0.05f);  // stunned: not driven
  r.f.seconds(0.1f);
  EXPECT_TRUE(r.bull->canRun);  // 1.5 s after the first kill, 0.5 s after the second
  // Both speeds must be back at their full values, also after two overlapping stuns.
  EXPECT_FLOAT_EQ(r.bull->forwardSpeed, 20.0f);
  EXPECT_FLOAT_EQ(r.bull->rotateSpeed, 100.0f);
  r.f.seconds(0.5f);
  EXPECT_GT(glm::length(r.position() - stood), 5.0f);
  EXPECT_EQ(r.f.prefs().getInt("Coins"), 200);
}

TEST(Kill, CoinTextClimbsByTwoFiftyTimesToTheNewBalance) {
  GameplayFixture f;
  f.challenge(0, 340);
  f.frames(2);
  CharacterControl* bull = f.manager().bullControl();
  EXPECT_EQ(f.text(kCoins), "340");
  GameObject* human = f.engine().createObject("Human");
  human->setTag("Human");
  bull->onCollisionEnter(contact(human, bull->gameObject().find("Head")->getComponent<Collider>()));
  EXPECT_EQ(f.text(kCoins), "342");  // the first step comes at once
  std::vector<int> shown{342};
  for (int i = 0; i < 200; ++i) {
    f.frames(1);
    int now = std::stoi(f.text(kCoins));
    // Only changes are kept, so the number of frames between steps does not matter, while a
    // skipped or repeated step changes the list.
    if (now != shown.back()) shown.push_back(now);
  }
  // The climb from 340 to 440 takes 100 / 2 = 50 steps; the last entry is 342 + 2 * 49 = 440.
  ASSERT_EQ(shown.size(), 50u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 342 + 2 * static_cast<int>(i));
  EXPECT_EQ(f.prefs().getInt("Coins"), 440);
}

TEST(Kill, CoinTextStopsAtTheLimitWithTheBalance) {
  GameplayFixture f;
  // Only 47 coins fit below the largest 32-bit value, 2147483647, so a reward of 100 must stop
  // there. The distance is odd, so steps of two cannot land on it and the text's last step has to
  // be shorter.
  f.challenge(0, 2147483600);
  f.frames(2);
  CharacterControl* bull = f.manager().bullControl();
  GameObject* human = f.engine().createObject("Human");
  human->setTag("Human");
  bull->onCollisionEnter(contact(human, bull->gameObject().find("Head")->getComponent<Collider>()));
  f.frames(200);
  EXPECT_EQ(f.text(kCoins), "2147483647");
  EXPECT_EQ(f.prefs().getInt("Coins"), 2147483647);
}

// The whole chain in the world: the bull runs into a civilian head first.
TEST(Kill, RunningHeadFirstIntoACivilianKnocksItDownAndPays) {
  BullRig r;
  Transform& t = r.bull->transform();
  // The civilian stands 8 units straight ahead, under half a second away at full speed.
  GameObject* civilian = r.f.engine().instantiate(r.f.engine().assets().findTemplate("ChallengeCivilianMale"),
                                                  t.position() + t.forward() * 8.0f, Quat(1, 0, 0, 0));
  ASSERT_NE(civilian, nullptr);
  r.f.frames(2);
  VirtualJoystick::inputVector = {0, 1, 0};
  // The loop ends at the kill, which clears canRun; the 90 frames only keep a miss from running
  // on, and the next line reports it.
  for (int i = 0; i < 90 && r.bull->canRun; ++i) r.f.frames(1);
  ASSERT_FALSE(r.bull->canRun) << "the bull never hit the civilian";
  EXPECT_EQ(r.f.prefs().getInt("Coins"), 100);
  EXPECT_EQ(r.f.text(kKills), "1     3");
  // The civilian's collider and its controller are both switched off by the hit, and its model is
  // told to play dead.
  EXPECT_FALSE(civilian->getComponent<Collider>()->enabled());
  EXPECT_FALSE(civilian->getComponent<HumanController2>()->enabled());
  EXPECT_TRUE(civilian->find("Model")->getComponent<Animator>()->getBool("dead"));
  // The throw is read from the body's velocity, so a few frames pass first for the physics to
  // apply it.
  r.f.frames(3);
  const Vec3 v = civilian->getComponent<Rigidbody>()->velocity();
  EXPECT_GT(glm::dot(v, t.forward()), 1.0f);  // thrown along the contact's normal, away from the head
  EXPECT_EQ(r.f.played("hit"), 1);
}

}  // namespace
}  // namespace hs::test
