#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/CameraControl.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/VehicleCamera.h"
#include "platform/engine/Engine.h"
#include "platform/world/Collider.h"
#include "platform/world/Rigidbody.h"

namespace hs::test {
namespace {

struct CameraRig {
  GameplayFixture f;
  CharacterControl* bull = nullptr;
  CameraControl* cam = nullptr;
  CameraRig() {
    f.challenge(0);
    f.frames(2);
    bull = f.manager().bullControl();
    cam = f.engine().findByPath("Main Camera")->getComponent<CameraControl>();
  }
  Vec3 behind(const GameObject& target) const { return bull->targetRotation * Vec3(0, 6, -8) + target.transform().position(); }
  float camYaw() const { return cam->transform().eulerAngles().y; }
  float bullYaw() const { return bull->transform().eulerAngles().y; }
};

TEST(CameraControl, SwingsBehindATurningBullAtOnceWhileItsYawEasesIn) {
  CameraRig r;
  EXPECT_NEAR(glm::length(r.cam->transform().position() - r.behind(r.bull->gameObject())), 0.0f, 1e-2f);
  const float pitch = r.cam->transform().eulerAngles().x;
  VirtualJoystick::inputVector = {1, 0, 0};
  float largestLag = 0.0f;
  for (int i = 0; i < 30; ++i) {
    r.f.frames(1);
    EXPECT_NEAR(glm::length(r.cam->transform().position() - r.behind(r.bull->gameObject())), 0.0f, 1e-2f) << i;
    largestLag = std::max(largestLag, std::abs(deltaAngle(r.camYaw(), r.bullYaw())));
  }
  EXPECT_GT(largestLag, 3.0f);  // the view follows the turn with lookSmooth
  VirtualJoystick::inputVector = Vec3(0.0f);
  r.f.seconds(1.0f);
  EXPECT_NEAR(deltaAngle(r.camYaw(), r.bullYaw()), 0.0f, 0.5f);
  EXPECT_NEAR(r.cam->transform().eulerAngles().x, pitch, 1e-3f);  // pitch kept, roll cleared
  EXPECT_NEAR(r.cam->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST(CameraControl, KeepsItsOffsetWhileTheBullBacksUp) {
  CameraRig r;
  VirtualJoystick::inputVector = {0, -1, 0};
  r.f.seconds(0.5f);
  EXPECT_NEAR(glm::length(r.cam->transform().position() - r.behind(r.bull->gameObject())), 0.0f, 2e-2f);
}

TEST(CameraControl, ANewTargetStillTakesTheFirstBullsHeading) {
  CameraRig r;
  VirtualJoystick::inputVector = {1, 0, 0};
  r.f.seconds(0.3f);
  VirtualJoystick::inputVector = Vec3(0.0f);
  GameObject* post = r.f.engine().createObject("Post");
  // Beside the bull, where no wall stands between the post and the camera's place.
  post->transform().setPosition(r.bull->transform().position() + r.bull->targetRotation * Vec3(3, 0, 0));
  r.cam->target = post;
  r.f.frames(1);
  r.f.frames(1);  // a jump of many units takes the smoothing a second frame
  EXPECT_NEAR(glm::length(r.cam->transform().position() - r.behind(*post)), 0.0f, 1e-2f);
}

TEST(CameraControl, InOpenGroundStandsExactlyAtItsOffset) {
  CameraRig r;
  VirtualJoystick::inputVector = {0.4f, 1, 0};
  for (int i = 0; i < 20; ++i) {
    r.f.frames(1);
    // What is left is the smoothing's own (its 0.001 s), as without walls anywhere.
    EXPECT_NEAR(glm::length(r.cam->transform().position() - r.cam->destination), 0.0f, 3e-3f) << i;
  }
}

TEST(CameraControl, ComesInFrontOfAWallBetweenItAndTheBullAndEasesBackOutWhenClear) {
  CameraRig r;
  GameObject& bull = r.bull->gameObject();
  // A wall across the way, 4 units behind the bull, as high as a house.
  GameObject* wall = r.f.engine().createObject("Wall");
  const Vec3 back = r.bull->targetRotation * Vec3(0, 0, -1);
  wall->transform().setPosition(bull.transform().position() + back * 4.0f + Vec3(0, 4, 0));
  wall->transform().setRotation(r.bull->targetRotation);
  wall->addComponent<BoxCollider>()->size = {20, 8, 0.5f};
  r.f.frames(1);
  const auto inFront = [&] {
    const Vec3 fromBull = r.cam->transform().position() - bull.transform().position();
    return glm::dot(fromBull, back) < 4.0f - 0.25f;  // nearer the bull than the wall's face
  };
  EXPECT_TRUE(inFront());
  EXPECT_GT(glm::length(r.cam->transform().position() - r.cam->destination), 3.0f);
  // Still on the line from the bull to its place: the bull stays in the middle of the view.
  const Vec3 sight = bull.transform().position() + Vec3(0, CameraControl::kSightHeight, 0);
  const Vec3 toCam = glm::normalize(r.cam->transform().position() - sight);
  EXPECT_GT(glm::dot(toCam, glm::normalize(r.cam->destination - sight)), 0.999f);

  r.f.engine().destroy(wall);
  r.f.frames(2);
  const float pulled = glm::length(r.cam->transform().position() - r.cam->destination);
  EXPECT_GT(pulled, 0.5f);  // eases out, does not jump
  r.f.seconds(2.0f);
  EXPECT_NEAR(glm::length(r.cam->transform().position() - r.cam->destination), 0.0f, 3e-3f);
}

TEST(VehicleCamera, SitsBehindItsViewAndTheResetPushesOnceInTwoSeconds) {
  GameplayFixture f;
  f.challenge(0);
  GameObject* crate = f.engine().createObject("Crate");
  crate->transform().setPosition({0, 40, 0});
  crate->transform().setEulerAngles({0, 30, 10});
  auto* body = crate->addComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 5000.0f;
  auto* cam = f.engine().findByPath("ChaseCamera")->getComponent<VehicleCamera>();
  cam->target = crate;
  f.frames(3);  // the camera's first run finds the body
  f.seconds(2.0f);
  const Vec3 aim = crate->transform().position() + Vec3(0, cam->height, 0);
  EXPECT_NEAR(glm::length(cam->transform().position() - (aim - cam->transform().forward() * cam->distance)), 0.0f, 1e-3f);

  const float push = VehicleCamera::kResetForce * 0.02f / body->mass;  // one physics step of force
  cam->RestCar();
  EXPECT_FLOAT_EQ(cam->restTime, 2.0f);
  EXPECT_NEAR(crate->transform().eulerAngles().z, 0.0f, 1e-3f);
  f.frames(2);
  EXPECT_NEAR(body->velocity().y, push, 0.05f);
  cam->RestCar();  // too soon: nothing
  f.frames(2);
  EXPECT_NEAR(body->velocity().y, push, 0.05f);
  f.seconds(2.0f);
  EXPECT_EQ(cam->restTime, 0.0f);
  cam->RestCar();
  f.frames(2);
  EXPECT_NEAR(body->velocity().y, 2 * push, 0.1f);
}

}  // namespace
}  // namespace hs::test
