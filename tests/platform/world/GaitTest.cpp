#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/world/Animator.h"
#include "platform/world/MeshRenderer.h"

namespace hs::test {
namespace {

// A two-legged walker moved by hand: the legs swing in opposite phase about their top ends
// while it moves, and settle back to rest when it stops or falls.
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
    anim = root->addComponent<Animator>();
    anim->limbs = {legs[0], legs[1]};
  }
  float pitch(int i) { return angleBetween(legs[i]->transform().localRotation(), Quat(1, 0, 0, 0)); }
  WorldFixture f;
  GameObject* root;
  std::vector<GameObject*> legs;
  Animator* anim;
};

TEST(Gait, LimbsSwingOppositeWhileMovingAndRestWhenStillOrDead) {
  Walker w;
  w.f.runtime.frames(2);
  for (int i = 0; i < 20; ++i) {
    w.root->transform().translate({0, 0, 0.05f});
    w.f.runtime.frames(1);
  }
  EXPECT_GT(w.pitch(0), 1.0f);
  // Opposite phase: the two feet are on opposite sides of the hip.
  float footL = w.legs[0]->transform().localPosition().z;
  float footR = w.legs[1]->transform().localPosition().z;
  EXPECT_LT(footL * footR, 0.0f);
  // The top end stays where the leg joins the body.
  Vec3 top = w.legs[0]->transform().localPosition() + w.legs[0]->transform().localRotation() * Vec3(0, 0.4f, 0);
  EXPECT_NEAR(glm::length(top - Vec3(0, 0.8f, 0)), 0.0f, 1e-4f);
  w.f.runtime.frames(1);  // standing still
  EXPECT_LT(w.pitch(0), 1e-3f);
  w.anim->setBool("dead", true);
  w.root->transform().translate({0, 0, 0.05f});
  w.f.runtime.frames(1);
  EXPECT_LT(w.pitch(1), 1e-3f);
}

}  // namespace
}  // namespace hs::test
