#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

TEST(WorldBodies, FallingBoxLandsOnStaticGroundAndItsObjectFollows) {
  WorldFixture f;
  GameObject* ground = f.object("Ground", {0, -0.5f, 0});
  f.box(ground, {20, 1, 20});
  GameObject* crate = f.object("Crate", {0, 5, 0});
  f.box(crate, {1, 1, 1});
  Rigidbody* body = f.body(crate);

  f.runtime.frames(25, 0.02f);
  EXPECT_LT(crate->transform().position().y, 4.0f);  // falling, and the object shows it
  EXPECT_LT(body->velocity().y, -4.0f);
  f.runtime.frames(175, 0.02f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(ground->transform().position(), Vec3(0, -0.5f, 0));

  // Moving the object by hand puts the body there; from there it falls again.
  crate->transform().setPosition({3, 4, 0});
  f.runtime.frames(1, 0.02f);
  EXPECT_NEAR(crate->transform().position().x, 3.0f, 1e-4f);
  EXPECT_GT(crate->transform().position().y, 3.9f);
  f.runtime.frames(150, 0.02f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST(WorldBodies, VelocitySetInThePhysicsStepMovesTwentyUnitsPerSecond) {
  WorldFixture f;
  GameObject* bull = f.object("Bull", {0, 1, 0});
  f.box(bull, {1, 1, 2});
  f.body(bull, false, false);
  bull->addComponent<Pusher>()->velocity = {0, 0, 20};
  f.runtime.frames(1, 0.02f);  // the pusher's first run comes after this frame's step
  const float start = bull->transform().position().z;

  f.runtime.frames(50, 0.02f);
  EXPECT_NEAR(bull->transform().position().z - start, 20.0f, 1e-3f);
  f.runtime.frames(30, 1.0f / 60.0f);  // half a second in display frames: 25 steps
  EXPECT_NEAR(bull->transform().position().z - start, 30.0f, 1e-3f);
  EXPECT_NEAR(bull->transform().position().y, 1.0f, 1e-5f);
}

// A body on a parent takes the colliders of children that have no body of their own; the
// fields set after the component woke count, and a collider without a body is scenery.
TEST(WorldBodies, CompoundBodyGathersChildCollidersAndRaysNameTheComponent) {
  WorldFixture f;
  GameObject* bull = f.object("Bull", {0, 1, 0});
  BoxCollider* trunk = f.box(bull, {1.2f, 1.2f, 2.4f});
  Rigidbody* body = f.body(bull, false, false);
  GameObject* head = f.object("Head", {0, 0.3f, 1.5f}, bull, "Head");
  BoxCollider* horns = f.box(head, {0.7f, 0.7f, 0.7f});
  GameObject* post = f.object("Post", {5, 1, 0});
  BoxCollider* postBox = f.box(post, {1, 2, 1});

  EXPECT_EQ(horns->attachedRigidbody(), body);
  EXPECT_EQ(postBox->attachedRigidbody(), nullptr);
  EXPECT_EQ(horns->tag(), "Head");

  RaycastHitInfo hit;
  ASSERT_TRUE(WorldSystem::raycast(f.engine(), {0, 1.3f, 10}, {0, 0, -1}, 20, hit));
  EXPECT_EQ(hit.collider, horns);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.gameObject, head);
  EXPECT_NEAR(hit.point.z, 1.85f, 1e-3f);
  ASSERT_TRUE(f.world->raycast({0, 1, -10}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.collider, trunk);
  ASSERT_TRUE(f.world->raycast({10, 1, 0}, {-1, 0, 0}, 20, hit));
  EXPECT_EQ(hit.collider, postBox);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(f.world->bodyCount(), 2u);  // the bull, and the post's own static body

  // Without its body the head collider turns into scenery where it stands.
  body->setEnabled(false);
  ASSERT_TRUE(f.world->raycast({0, 1.3f, 10}, {0, 0, -1}, 20, hit));
  EXPECT_EQ(hit.collider, horns);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(WorldBodies, SceneLoadKeepsOnlyTheBodiesOfSurvivingObjects) {
  TempDir dir;
  dir.write("scenes/A.json", R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]}
  ]})");
  dir.write("scenes/B.json", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [8, 1, 8]}]}
  ]})");
  WorldFixture f(dir.path());
  f.runtime.scenes.add({0, "A", dir.path() / "scenes/A.json"});
  f.runtime.scenes.add({1, "B", dir.path() / "scenes/B.json"});
  ASSERT_TRUE(f.engine().loadSceneNow("A"));
  GameObject* keeper = f.object("Keeper", {50, 10, 0});
  keeper->addComponent<SphereCollider>();
  Rigidbody* kept = f.body(keeper);
  f.engine().keepAcrossScenes(*keeper);
  f.runtime.frames(10, 0.02f);
  EXPECT_EQ(f.world->bodyCount(), 3u);
  EXPECT_FLOAT_EQ(f.engine().findByPath("Crate")->getComponent<Rigidbody>()->mass, 2.0f);
  const float speed = kept->velocity().y;

  ASSERT_TRUE(f.engine().loadSceneNow("B"));
  f.runtime.frames(1, 0.02f);
  EXPECT_EQ(f.world->bodyCount(), 2u);
  EXPECT_LT(kept->velocity().y, speed);  // still the same body, still falling
}

}  // namespace
}  // namespace hs::test
