/*
 * Checks where a minimap controller puts icons, when it clamps, hides or drops them, and how
 * handles identify them. Each test builds a fresh runtime holding a target and a controller,
 * registers owners with the controller, runs a frame so that the icons are recomputed, then reads
 * the results back from the controller's icon list. Registration and removal show up in that list
 * at once, while placement, rotation and visibility are read after a frame.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/world/MiniMap.h"

namespace hs::test {
namespace {

// A 200 x 100 map showing 50 world units either way: two map units per world unit across,
// one upwards.
struct Map {
  // The target stands away from the world origin, so a placement that forgot to subtract its
  // position would miss the expected values.
  Map() {
    target = f.object("Bull", {10, 0, 10});
    controller = f.object("CanvasMiniMap", {0, 0, 0})->addComponent<MiniMapController>();
    controller->target = target;
    controller->worldRadius = 50.0f;
    controller->mapSize = {200.0f, 100.0f};
  }
  WorldFixture f;
  GameObject* target;
  MiniMapController* controller;
};

// One icon placement: how the owner lies to the target, the entity's settings, and what the icon
// must show after one frame.
struct PlaceCase {
  const char* name;
  Vec3 offset;  // of the icon's owner from the target
  float targetYaw;
  bool rotateWithTarget;
  bool clampInBorder;
  float clampDist;
  Vec2 position;
  bool visible;
  bool clamped;
};

// With 200 x 100 for a radius of 50, an offset of {10, 0, 20} lands at {20, 20}. The offset {60,
// 0, 30} maps to {120, 30}, past the half width of 100, so both parts shrink by 100/120 to {100,
// 25} and the bearing is kept.
TEST(WorldMiniMap, IconsArePlacedClampedOrHidden) {
  const PlaceCase cases[] = {
      {"inside", {10, 0, 20}, 0, true, false, 0, {20, 20}, true, false},
      {"turned with the target", {10, 0, 0}, 90, true, false, 0, {0, 10}, true, false},
      {"not turned", {10, 0, 0}, 90, false, false, 0, {20, 0}, true, false},
      {"outside, clamped", {0, 0, 80}, 0, true, true, 100, {0, 50}, true, true},
      {"outside, clamped on the bearing", {60, 0, 30}, 0, true, true, 100, {100, 25}, true, true},
      {"outside, beyond the clamp distance", {0, 0, 80}, 0, true, true, 60, {0, 80}, false, false},
      {"outside, not clamped", {0, 0, 80}, 0, true, false, 100, {0, 80}, false, false},
  };
  for (const PlaceCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    Map m;
    m.target->transform().setEulerAngles({0, pc.targetYaw, 0});
    m.controller->rotateWithTarget = pc.rotateWithTarget;
    GameObject* owner = m.f.object("Civilian", m.target->transform().position() + pc.offset);
    MiniMapEntity e;
    e.clampInBorder = pc.clampInBorder;
    e.clampDist = pc.clampDist;
    m.controller->registerMapObject(owner, e);
    m.f.runtime.frames(1);
    ASSERT_EQ(m.controller->icons().size(), 1u);
    const MapIcon& icon = m.controller->icons()[0];
    EXPECT_EQ(icon.visible, pc.visible);
    EXPECT_EQ(icon.clamped, pc.clamped);
    // Hidden rows have their position left unchecked; the values in the table show where the icon
    // would have fallen.
    if (pc.visible) {
      EXPECT_NEAR(icon.mapPosition.x, pc.position.x, 1e-3f);
      EXPECT_NEAR(icon.mapPosition.y, pc.position.y, 1e-3f);
    }
  }
}

TEST(WorldMiniMap, IconRotationFollowsItsOwnerWhenAsked) {
  Map m;
  GameObject* owner = m.f.object("Civilian", {12, 0, 12});
  owner->transform().setEulerAngles({0, 30, 0});
  MiniMapEntity turning;
  turning.rotation = 10.0f;
  turning.upAxis = {0, 1, 0};
  // The copy keeps the 10 degrees and the up axis, so the two icons differ in one flag: 30 from
  // the owner plus 10 gives 40, against 10 alone.
  MiniMapEntity fixed = turning;
  fixed.rotateWithObject = false;
  m.controller->registerMapObject(owner, turning);
  m.controller->registerMapObject(owner, fixed);
  m.f.runtime.frames(1);
  EXPECT_NEAR(m.controller->icons()[0].mapRotation, 40.0f, 1e-3f);
  EXPECT_NEAR(m.controller->icons()[1].mapRotation, 10.0f, 1e-3f);
}

TEST(WorldMiniMap, HandlesIdentifyIconsAndOnlyTheirOwnerRemovesThem) {
  Map m;
  GameObject* a = m.f.object("A", {0, 0, 0});
  GameObject* b = m.f.object("B", {5, 0, 0});
  const int ha = m.controller->registerMapObject(a, {});
  const int hb = m.controller->registerMapObject(b, {});
  EXPECT_NE(ha, hb);
  ASSERT_EQ(m.controller->icons().size(), 2u);
  EXPECT_EQ(m.controller->icons()[1].handle, hb);
  EXPECT_EQ(m.controller->icons()[1].owner.get(), b);

  m.controller->unregisterMapObject(ha, b);  // someone else's handle: nothing happens
  // The sum plus one matches neither handle as long as handles are not negative, so this is an
  // unknown handle from a real owner.
  m.controller->unregisterMapObject(ha + hb + 1, a);
  EXPECT_EQ(m.controller->icons().size(), 2u);
  m.controller->unregisterMapObject(ha, a);
  ASSERT_EQ(m.controller->icons().size(), 1u);
  EXPECT_EQ(m.controller->icons()[0].handle, hb);

  // An inactive owner's icon hides; a destroyed owner's icon goes.
  b->setActive(false);
  m.f.runtime.frames(1);
  ASSERT_EQ(m.controller->icons().size(), 1u);
  EXPECT_FALSE(m.controller->icons()[0].visible);
  m.f.engine().destroy(b);
  m.f.runtime.frames(2);
  EXPECT_TRUE(m.controller->icons().empty());
}

}  // namespace
}  // namespace hs::test
