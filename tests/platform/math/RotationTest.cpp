#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/math/MathTestUtil.h"
#include "platform/math/Random.h"

namespace hs {
namespace {

const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);
const Vec3 kForward(0, 0, 1);
const Quat kIdentity(1, 0, 0, 0);

TEST(Rotation, SingleAxisTurnsFollowTheWorldConvention) {
  struct Case {
    Vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},         // yaw turns forward to right
      {{90, 0, 0}, kForward, -kUp},           // pitch puts the nose down
      {{0, 0, 90}, kRight, kUp},              // roll lifts the right side
      {{0, 180, 0}, kForward, -kForward},
      {{-90, 0, 0}, kForward, kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    EXPECT_TRUE(vecNear(eulerToQuat(c.euler) * c.in, c.out));
  }
  EXPECT_TRUE(vecNear(angleAxis(90.0f, kUp * 3.0f) * kForward, kRight));
  EXPECT_EQ(angleAxis(90.0f, Vec3(0)), kIdentity);
}

TEST(Rotation, EulerAnglesApplyRollThenPitchThenYaw) {
  // Each pair is chosen so that any other order of the two turns gives a different result.
  struct Case {
    Vec3 euler, in, out;
  };
  const Case cases[] = {
      {{90, 90, 0}, kForward, -kUp},     // pitch before yaw
      {{0, 90, 90}, kRight, kUp},        // roll before yaw
      {{90, 0, 90}, kRight, kForward},   // roll before pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    EXPECT_TRUE(vecNear(eulerToQuat(c.euler) * c.in, c.out));
  }
  const Vec3 e(30, 40, 50);
  EXPECT_TRUE(sameRotation(eulerToQuat(e), angleAxis(e.y, kUp) * angleAxis(e.x, kRight) *
                                               angleAxis(e.z, kForward)));
}

TEST(Rotation, ProductsApplyTheRightHandSideFirst) {
  const Quat yaw = eulerToQuat({0, 90, 0});
  const Quat pitch = eulerToQuat({90, 0, 0});
  EXPECT_TRUE(vecNear((yaw * pitch) * kForward, yaw * (pitch * kForward)));
  EXPECT_TRUE(vecNear((yaw * pitch) * kForward, -kUp));
  EXPECT_TRUE(vecNear((pitch * yaw) * kForward, kRight));
  // A turn about the object's own up: a yawed object pitched locally dips its new forward.
  EXPECT_TRUE(vecNear(forwardOf(yaw * pitch), -kUp));
  EXPECT_TRUE(vecNear(rightOf(yaw), -kForward));
  EXPECT_TRUE(vecNear(upOf(pitch), kForward));
}

TEST(Rotation, EulerRoundTrip) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{300, 10, 20}, {300, 10, 20}},
      {{45, 180, 90}, {45, 180, 90}},
      {{0, 720.5f, -360}, {0, 0.5f, 0}},
      {{89.5f, 12, 34}, {89.5f, 12, 34}},
      {{180, 0, 0}, {0, 180, 180}},  // the same rotation with pitch kept within +-90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    EXPECT_TRUE(vecNear(quatToEuler(eulerToQuat(c.in)), c.out, 2e-3f));
  }

  // Straight up or down, and arbitrary rotations, still recompose to the same rotation.
  Random rng(7);
  std::vector<Quat> rotations = {eulerToQuat({90, 30, 10}), eulerToQuat({-90, 30, 10}),
                                 eulerToQuat({89.999f, 30, 10}), kIdentity};
  for (int i = 0; i < 200; ++i) rotations.push_back(rng.rotationUniform());
  for (const Quat& q : rotations) {
    const Vec3 e = quatToEuler(q);
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(e[a], 0.0f);
      EXPECT_LT(e[a], 360.0f);
    }
    EXPECT_TRUE(sameRotation(eulerToQuat(e), q));
  }
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUpHigh) {
  struct Case {
    Vec3 forward, up;
    Vec3 euler;
  };
  const Case cases[] = {
      {kForward, kUp, {0, 0, 0}},
      {kRight, kUp, {0, 90, 0}},
      {-kForward, kUp, {0, 180, 0}},
      {kForward, Vec3(0, 1, 1), {0, 0, 0}},   // up is only a hint, projected square
      {kForward, -kUp, {0, 0, 180}},
      {-kUp, kUp, {90, 0, 0}},               // up along forward: the plain pitch
      {kUp * 2.0f, kUp, {-90, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    EXPECT_TRUE(sameRotation(lookRotation(c.forward, c.up), eulerToQuat(c.euler)));
  }

  const Vec3 f(1, 1, 0);
  const Quat q = lookRotation(f);
  EXPECT_TRUE(vecNear(forwardOf(q), normalizeSafe(f)));
  EXPECT_TRUE(vecNear(upOf(q), normalizeSafe(Vec3(-1, 1, 0))));
  EXPECT_EQ(lookRotation(Vec3(0)), kIdentity);
}

TEST(Rotation, EqualityAnglesAndInterpolation) {
  const Quat yaw90 = eulerToQuat({0, 90, 0});
  EXPECT_TRUE(rotationsEqual(yaw90, -yaw90));  // q and -q are one rotation
  EXPECT_FALSE(rotationsEqual(yaw90, eulerToQuat({0, 90.5f, 0})));
  EXPECT_NEAR(angleBetween(kIdentity, yaw90), 90.0f, 1e-4f);
  EXPECT_NEAR(angleBetween(yaw90, -eulerToQuat({0, 100, 0})), 10.0f, 1e-3f);
  EXPECT_EQ(angleBetween(yaw90, yaw90), 0.0f);

  EXPECT_TRUE(sameRotation(rotateTowards(kIdentity, yaw90, 30.0f), eulerToQuat({0, 30, 0})));
  EXPECT_TRUE(sameRotation(rotateTowards(kIdentity, yaw90, 200.0f), yaw90));

  EXPECT_TRUE(sameRotation(slerp(kIdentity, yaw90, 0.5f), eulerToQuat({0, 45, 0})));
  EXPECT_TRUE(sameRotation(slerp(kIdentity, yaw90, 2.0f), yaw90));
  EXPECT_TRUE(sameRotation(slerp(kIdentity, yaw90, -1.0f), kIdentity));
  // The short way round, even when the two are given with opposite signs.
  EXPECT_TRUE(sameRotation(slerp(kIdentity, -yaw90, 0.5f), eulerToQuat({0, 45, 0})));
}

TEST(Rotation, TrsAppliesScaleThenRotationThenTranslation) {
  const Mat4 m = trs(Vec3(1, 2, 3), eulerToQuat({0, 90, 0}), Vec3(2, 2, 2));
  const Vec4 p = m * Vec4(0, 0, 1, 1);
  EXPECT_TRUE(vecNear(Vec3(p), Vec3(3, 2, 3)));
}

}  // namespace
}  // namespace hs
