#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/world/Animator.h"
#include "platform/world/MeshRenderer.h"

namespace hs::test {
namespace {

// A model moved by hand at the fixture's fixed frame time (1/60 s): two legs, a head and a body,
// with the animator on the model itself.
struct Walker {
  Walker() {
    root = f.engine().createObject("Walker");
    for (const char* name : {"LegL", "LegR"}) {
      GameObject* leg = f.engine().createObject(name, root);
      leg->transform().setLocalPosition({0, 0.4f, 0});
      leg->transform().setLocalScale({0.2f, 0.8f, 0.2f});
      leg->addComponent<MeshRenderer>();
      legs.push_back(leg);
    }
    head = f.engine().createObject("Head", root);
    head->transform().setLocalPosition({0, 1.6f, 0});
    body = f.engine().createObject("Body", root);
    body->transform().setLocalScale({0.5f, 0.7f, 0.3f});
    anim = root->addComponent<Animator>();
    anim->limbs = {legs[0], legs[1]};
    anim->head = head;
    anim->body = body;
    anim->runSpeed = 4.0f;
  }
  float pitch(GameObject* o) { return angleBetween(o->transform().localRotation(), Quat(1, 0, 0, 0)); }
  // Frames moving forward at `speed` units a second.
  void move(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      root->transform().translate({0, 0, speed / 60.0f});
      f.runtime.frames(1);
    }
  }
  WorldFixture f;
  GameObject* root;
  GameObject* head;
  GameObject* body;
  std::vector<GameObject*> legs;
  Animator* anim;
};

TEST(Gait, LimbsSwingOppositeAboutTheirTopsAndBlendBackToRest) {
  Walker w;
  w.f.runtime.frames(2);
  w.move(3.0f, 20);
  EXPECT_GT(w.pitch(w.legs[0]), 1.0f);
  // Opposite phase: the two feet are on opposite sides of the hip.
  float footL = w.legs[0]->transform().localPosition().z;
  float footR = w.legs[1]->transform().localPosition().z;
  EXPECT_LT(footL * footR, 0.0f);
  // The top end stays where the leg joins the body.
  Vec3 top = w.legs[0]->transform().localPosition() + w.legs[0]->transform().localRotation() * Vec3(0, 0.4f, 0);
  EXPECT_NEAR(glm::length(top - Vec3(0, 0.8f, 0)), 0.0f, 1e-4f);
  // Standing still, the swing fades out over the blend time instead of snapping.
  w.f.runtime.frames(1);
  EXPECT_GT(w.anim->strideWeight(), 0.5f);
  EXPECT_LT(w.anim->strideWeight(), 1.0f);
  w.f.runtime.frames(12);
  EXPECT_LT(w.pitch(w.legs[0]), 1e-3f);
}

// The state follows the motion: how fast the model moves, "attack" and "dead".
TEST(Gait, StateFollowsSpeedAttackAndDeath) {
  struct Case {
    float speed;
    bool attack;
    bool dead;
    bool gallops;
    const char* state;
  };
  const Case cases[] = {
      {0.0f, false, false, false, "Idle"},  {2.0f, false, false, false, "Walk"},
      {4.5f, false, false, false, "Run"},   {4.5f, false, false, true, "Gallop"},
      {2.0f, true, false, false, "Attack"}, {2.0f, false, true, false, "Dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Walker w;
    w.anim->gallops = c.gallops;
    w.f.runtime.frames(2);
    if (c.dead) w.anim->setBool("dead", true);
    w.move(c.speed, 30);
    if (c.attack) w.anim->setTrigger("attack");
    w.move(c.speed, 2);
    EXPECT_EQ(w.anim->state(), c.state);
  }
}

// The head dips for a while on each "attack" and comes back up; the game's trigger stays set.
TEST(Gait, HeadDipsOnAttackWithoutTakingTheTrigger) {
  Walker w;
  w.f.runtime.frames(2);
  EXPECT_LT(w.pitch(w.head), 1e-3f);
  w.anim->setTrigger("attack");
  w.f.runtime.frames(12);
  EXPECT_NEAR(w.pitch(w.head), w.anim->headDipDegrees, 0.1f);
  EXPECT_LT((w.head->transform().localRotation() * Vec3(0, 0, 1)).y, 0.0f);  // the nose points down
  w.f.runtime.frames(30);
  EXPECT_LT(w.pitch(w.head), 1e-3f);
  EXPECT_EQ(w.anim->triggerCount("attack"), 1);
  w.anim->setTrigger("attack");  // a second charge dips again
  w.f.runtime.frames(12);
  EXPECT_GT(w.pitch(w.head), 20.0f);
}

// Standing, the body breathes; walking, it keeps its shape.
TEST(Gait, BodyBreathesOnlyWhileStanding) {
  Walker w;
  float lowest = 10.0f, highest = 0.0f;
  for (int i = 0; i < 160; ++i) {
    w.f.runtime.frames(1);
    lowest = std::min(lowest, w.body->transform().localScale().y);
    highest = std::max(highest, w.body->transform().localScale().y);
  }
  EXPECT_GT(highest - lowest, 0.02f);
  w.move(2.0f, 20);
  EXPECT_NEAR(w.body->transform().localScale().y, 0.7f, 1e-5f);
}

// A model that lies when dead falls onto its back about its feet, over a short time.
TEST(Gait, ModelThatLiesWhenDeadFallsOntoItsBack) {
  Walker w;
  w.anim->liesWhenDead = true;
  w.f.runtime.frames(2);
  w.anim->setBool("dead", true);
  w.f.runtime.frames(3);
  const float falling = w.pitch(w.root);
  EXPECT_GT(falling, 0.5f);
  EXPECT_LT(falling, 45.0f);
  w.f.runtime.frames(30);
  Vec3 up = w.root->transform().localRotation() * Vec3(0, 1, 0);
  Vec3 face = w.root->transform().localRotation() * Vec3(0, 0, 1);
  EXPECT_NEAR(up.z, -1.0f, 1e-4f);
  EXPECT_NEAR(face.y, 1.0f, 1e-4f);
  EXPECT_GT(w.root->transform().localPosition().y, 0.1f);
}

}  // namespace
}  // namespace hs::test
