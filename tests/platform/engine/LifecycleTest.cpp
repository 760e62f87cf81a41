#include <gtest/gtest.h>

#include <limits>

#include "Recorder.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

using Calls = std::vector<std::string>;

// A scene of two roots: A, and B with an inactive child C that B's wake activates, and D that
// A's wake deactivates before it could wake.
constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "label": "A", "deactivateOnWake": "D"}]},
  {"name": "B", "components": [{"type": "Recorder", "label": "B", "activateOnWake": "B/C"}],
   "children": [{"name": "C", "active": false, "components": [{"type": "Recorder", "label": "C"}]}]},
  {"name": "D", "components": [{"type": "Recorder", "label": "D"}]},
  {"name": "E", "active": false, "components": [{"type": "Recorder", "label": "E"}]}
]})";

// The folder comes first: the fixture reads from it while it is made.
struct WithDir {
  TempDir dir;
};

struct SceneFixture : WithDir, Fixture {
  SceneFixture() : Fixture(dir.path()) {
    dir.write("scenes/Test.json", kScene);
    runtime.scenes.add({0, "Test", dir.path() / "scenes/Test.json"});
  }
};

TEST(Lifecycle, SceneLoadWakesEverythingBeforeAnyFirstRunAndFirstRunsBeforeFrames) {
  SceneFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("Test"));
  // C wakes inside B's wake; D was switched off by A's wake and never wakes; E is inactive.
  EXPECT_EQ(calls(), (Calls{"A:awake", "A:enable", "B:awake", "C:awake", "C:enable", "B:enable"}));
  calls().clear();
  f.runtime.frames(1, 0.02f);
  // First runs follow the order of enabling: C was enabled inside B's wake, before B.
  EXPECT_EQ(f.only(":start"), (Calls{"A:start value=0", "C:start value=0", "B:start value=0"}));
  // First runs come after the physics step of the frame and before its frame step.
  EXPECT_EQ(calls().front(), "A:start value=0");
  EXPECT_EQ(calls().back(), "B:late");
}

TEST(Lifecycle, FrameOrderIsFixedStartFrameLate) {
  Fixture f;
  GameObject* o = f.engine().createObject("O");
  o->addComponent<Recorder>()->label = "O";
  calls().clear();
  f.runtime.frames(1, 0.04f);  // two fixed steps
  EXPECT_EQ(calls(), (Calls{"O:start value=0", "O:update", "O:late"}));
  calls().clear();
  f.runtime.frames(1, 0.04f);
  EXPECT_EQ(calls(), (Calls{"O:fixed", "O:fixed", "O:update", "O:late"}));
}

TEST(Lifecycle, DeactivateAndReactivateCallDisableAndEnableOnlyOnRealChanges) {
  Fixture f;
  GameObject* parent = f.engine().createObject("P");
  GameObject* child = f.engine().createObject("C", parent);
  child->addComponent<Recorder>()->label = "C";
  calls().clear();
  child->setActive(false);
  child->setActive(false);
  parent->setActive(false);
  child->setActive(true);  // still inactive in the hierarchy: its parent is off
  EXPECT_EQ(calls(), (Calls{"C:disable"}));
  parent->setActive(true);
  EXPECT_EQ(calls(), (Calls{"C:disable", "C:enable"}));
}

TEST(Lifecycle, ObjectsInactiveAtLoadWakeWhenFirstActivated) {
  SceneFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("Test"));
  calls().clear();
  f.engine().findByPath("E")->setActive(true);
  EXPECT_EQ(calls(), (Calls{"E:awake", "E:enable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndReferencesReadEmpty) {
  Fixture f;
  GameObject* o = f.engine().createObject("O");
  f.engine().createObject("Child", o)->addComponent<Recorder>()->label = "child";
  o->addComponent<Recorder>()->label = "O";
  f.runtime.frames(1);
  calls().clear();
  Ref<GameObject> ref(o);
  f.engine().destroy(o);
  EXPECT_TRUE(ref);  // still here until the frame ends
  f.runtime.frames(1);
  EXPECT_FALSE(ref);
  std::erase_if(calls(), [](const std::string& c) { return c.ends_with(":fixed"); });
  EXPECT_EQ(calls(), (Calls{"child:update", "O:update", "child:late", "O:late", "O:disable", "child:disable",
                            "O:destroy", "child:destroy"}));
  calls().clear();
  f.runtime.frames(1);
  EXPECT_TRUE(calls().empty());
}

TEST(Lifecycle, DestroyAfterSecondsCountsGameTime) {
  Fixture f;
  GameObject* o = f.engine().createObject("O");
  Ref<GameObject> ref(o);
  f.engine().destroy(o, 1.0f);
  f.engine().time().setTimeScale(0.0f);
  f.runtime.frames(120);
  EXPECT_TRUE(ref);
  f.engine().time().setTimeScale(1.0f);
  f.runtime.frames(59);
  EXPECT_TRUE(ref);
  f.runtime.frames(1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, CopyWakesInsideTheCallAndFirstRunsLaterWithFieldsSetByTheCaller) {
  Fixture f;
  f.runtime.assets->addTemplate("Civ", R"({"name": "Civ", "components": [{"type": "Recorder", "label": "civ"}]})");
  TemplateRef t = f.runtime.assets->findTemplate("Civ");
  GameObject* copy = f.engine().instantiate(t, Vec3(1, 2, 3), eulerToQuat({0, 90, 0}));
  EXPECT_EQ(calls(), (Calls{"civ:awake", "civ:enable"}));
  copy->getComponent<Recorder>()->value = 7;
  f.runtime.frames(1);
  EXPECT_EQ(calls()[2], "civ:start value=7");
  EXPECT_FLOAT_EQ(copy->transform().position().y, 2.0f);
  EXPECT_TRUE(rotationsEqual(copy->transform().rotation(), eulerToQuat({0, 90, 0})));
}

TEST(Lifecycle, DisabledComponentGetsNoFirstRunUntilEnabled) {
  Fixture f;
  GameObject* o = f.engine().createObject("O");
  auto* r = o->addComponent<Recorder>();
  r->setEnabled(false);
  f.runtime.frames(2);
  EXPECT_EQ(calls(), (Calls{"?:awake", "?:enable", "?:disable"}));
  r->setEnabled(true);
  f.runtime.frames(1);
  EXPECT_EQ(f.only("start").size(), 1u);
  EXPECT_EQ(f.only("update").size(), 1u);
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
  Fixture f;
  GameObject* o = f.engine().createObject("O");
  o->addComponent<Recorder>()->label = "O";
  f.runtime.frames(1);
  f.engine().time().setTimeScale(0.0f);
  calls().clear();
  f.runtime.frames(10, 0.05f);
  EXPECT_TRUE(f.only("fixed").empty());
  EXPECT_EQ(f.only("update").size(), 10u);
  EXPECT_EQ(f.engine().time().deltaTime(), 0.0f);
}

TEST(Lifecycle, FrameTimeIsCappedAtAThirdOfASecond) {
  Fixture f;
  f.runtime.frames(1, 5.0f);
  EXPECT_FLOAT_EQ(f.engine().time().deltaTime(), 1.0f / 3.0f);
  f.engine().time().setTimeScale(0.5f);
  f.runtime.frames(1, 0.1f);
  EXPECT_FLOAT_EQ(f.engine().time().deltaTime(), 0.05f);
}

TEST(Lifecycle, FindLooksOnlyAtActiveObjects) {
  Fixture f;
  GameObject* a = f.engine().createObject("Canvas");
  GameObject* b = f.engine().createObject("Panel", a);
  b->setTag("Human");
  b->addComponent<Ticker>();
  EXPECT_EQ(f.engine().find("Panel"), b);
  EXPECT_EQ(f.engine().find("Canvas/Panel"), b);
  EXPECT_EQ(f.engine().findWithTag("Human"), b);
  EXPECT_NE(f.engine().findObjectOfType<Ticker>(), nullptr);
  a->setActive(false);
  EXPECT_EQ(f.engine().find("Panel"), nullptr);
  EXPECT_EQ(f.engine().find("Canvas/Panel"), nullptr);
  EXPECT_EQ(f.engine().findObjectOfType<Ticker>(), nullptr);
  EXPECT_EQ(f.engine().findByPath("Canvas/Panel"), b);
}

TEST(Lifecycle, TransformComposesWithParents) {
  Fixture f;
  GameObject* p = f.engine().createObject("P");
  p->transform().setPosition({10, 0, 0});
  p->transform().setLocalEulerAngles({0, 90, 0});
  GameObject* c = f.engine().createObject("C", p);
  c->transform().setLocalPosition({0, 0, 1});  // one unit ahead of the parent, who faces +X
  Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 11.0f, 1e-5f);
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  c->setParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(c->transform().localPosition().x, 11.0f, 1e-5f);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A clock that failed or a time scale worked out from nothing stops time; it never poisons it.
TEST(Lifecycle, NaNFrameOrTimeScaleAddsNoTime) {
  Fixture f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  f.engine().frame(nan);
  EXPECT_EQ(f.engine().time().time(), 0.0);
  EXPECT_EQ(f.engine().time().realtime(), 0.0);
  f.engine().time().setTimeScale(nan);
  EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
  f.engine().frame(0.25f);
  EXPECT_EQ(f.engine().time().time(), 0.0);
  EXPECT_EQ(f.engine().time().realtime(), 0.25);
}

// Frames that cannot be counted run none; the count is the one seconds() has always used.
TEST(Lifecycle, FrameCountOfATime) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Runtime::frameCount(1.0f, 1.0f / 60.0f), 60);
  EXPECT_EQ(Runtime::frameCount(0.0f, 0.5f), 0);
  EXPECT_EQ(Runtime::frameCount(-1.0f, 0.5f), 0);
  for (auto [seconds, frame] : {std::pair{nan, 0.5f}, {inf, 0.5f}, {1.0f, nan}, {1.0f, 0.0f}, {1.0f, -1.0f},
                                {1e30f, 1.0f / 60.0f}, {1.0f, 1e-30f}})
    EXPECT_FALSE(Runtime::frameCount(seconds, frame)) << seconds << " / " << frame;
}

}  // namespace
}  // namespace hs::test
