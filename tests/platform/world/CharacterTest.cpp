#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/world/CharacterController.h"

namespace hs::test {
namespace {

TEST(WorldCharacter, MoveStopsAtWallsSlidesAlongThemAndFindsTheGround) {
  WorldFixture f;
  f.box(f.object("Ground", {0, -0.5f, 0}), {20, 1, 20});
  f.box(f.object("Wall", {0, 1.5f, 3}), {10, 3, 1});
  GameObject* walker = f.object("Walker", {0, 1.05f, 0});
  auto* controller = walker->addComponent<CharacterController>();

  EXPECT_EQ(controller->move({0, -0.2f, 0}) & CharacterController::kBelow, CharacterController::kBelow);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(walker->transform().position().y, 1.0f, 0.03f);

  EXPECT_EQ(controller->move({0, 0, 5}) & CharacterController::kSides, CharacterController::kSides);
  const float atWall = walker->transform().position().z;
  EXPECT_NEAR(atWall, 2.0f, 0.03f);  // a radius short of the wall's face
  EXPECT_FALSE(controller->isGrounded());

  controller->move({1, 0, 1});  // into the wall at an angle: the sideways part survives
  EXPECT_NEAR(walker->transform().position().x, 1.0f, 0.03f);
  EXPECT_NEAR(walker->transform().position().z, atWall, 0.03f);

  // Put somewhere else by hand, it moves on from there.
  walker->transform().setPosition({-5, 1.0f, -5});
  controller->move({0, 0, 1});
  EXPECT_NEAR(walker->transform().position().x, -5.0f, 1e-3f);
  EXPECT_NEAR(walker->transform().position().z, -4.0f, 1e-3f);
}

}  // namespace
}  // namespace hs::test
