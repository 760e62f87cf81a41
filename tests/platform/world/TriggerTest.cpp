#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace hs::test {
namespace {

struct TriggerCase {
  const char* name;
  bool runnerHasBody;
  std::size_t heard;
};

// A capsule walked by hand through a static trigger box: with a (kinematic) body it enters
// once, and both objects hear it; two bodiless colliders never meet.
TEST(WorldTriggers, EntryNeedsABodyAndReachesBothSidesOnce) {
  const TriggerCase cases[] = {{"kinematic runner", true, 1}, {"runner without a body", false, 0}};
  for (const TriggerCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    WorldFixture f;
    GameObject* fail = f.object("FailPoint", {0, 1, 5}, nullptr, "FailPoint");
    BoxCollider* zone = f.box(fail, {4, 2, 1}, true);
    Listener* zoneEars = fail->addComponent<Listener>();
    GameObject* runner = f.object("Runner", {0, 1, 0}, nullptr, "Human");
    CapsuleCollider* capsule = f.capsule(runner, 0.3f, 1.8f);
    if (tc.runnerHasBody) f.body(runner, true);
    Listener* runnerEars = runner->addComponent<Listener>();

    for (int i = 0; i < 100; ++i) {  // 10 units at 5 per second: in, through and out
      runner->transform().translate({0, 0, 0.1f});
      f.runtime.frames(1, 0.02f);
    }
    ASSERT_EQ(runnerEars->triggers.size(), tc.heard);
    ASSERT_EQ(zoneEars->triggers.size(), tc.heard);
    EXPECT_TRUE(runnerEars->collisions.empty());
    if (tc.heard == 0) continue;
    EXPECT_EQ(runnerEars->triggers[0].other, zone);
    EXPECT_EQ(runnerEars->triggers[0].otherObject, fail);
    EXPECT_EQ(zoneEars->triggers[0].other, capsule);
    EXPECT_EQ(zoneEars->triggers[0].otherObject, runner);
  }
}

}  // namespace
}  // namespace hs::test
