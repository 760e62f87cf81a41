// The mission's cards and the advert views never share a pixel, whatever the window's shape: the
// UI is laid out clear of the banner's strip and of the medium rectangle's column or band.

#include <gtest/gtest.h>

#include <string>

#include "GameplayFixture.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLayout.h"

namespace hs::test {
namespace {

struct WindowShape {
  int width, height;
  bool mrecBelow;
};

class AdvertsBesideTheCards : public ::testing::TestWithParam<WindowShape> {};

TEST_P(AdvertsBesideTheCards, NoCardOrCounterMeetsAShowingAdvert) {
  const WindowShape shape = GetParam();
  const AdAreas areas = adAreas(shape.width, shape.height);
  EXPECT_EQ(areas.mrecBelow, shape.mrecBelow);
  EXPECT_NEAR(areas.banner.x * 2.0f + areas.banner.width, static_cast<float>(shape.width), 1e-3f);  // centred

  GameplayFixture f;
  f.challenge(0);
  f.frames(2);
  Engine& e = f.engine();
  e.setScreenSize(shape.width, shape.height);
  const auto rectOf = [&](const char* path) { return windowRect(*e.findByPath(path)->getComponent<RectTransform>()); };

  // In play, with the banner up: the kill counter and the pause button sit below it.
  e.setUiInsets(uiInsetsFor(shape.width, shape.height, true, false));
  for (const char* path : {"Canvas/GameplayPanel/KillsBox", "Canvas/GameplayPanel/PauseButton",
                           "Canvas/GameplayPanel/CoinsBox", "Canvas/CanvasMiniMap"}) {
    EXPECT_FALSE(rectOf(path).overlaps(areas.banner)) << path;
    EXPECT_GE(rectOf(path).y, areas.banner.height - 1e-3f) << path;
  }
  // A panel with the medium rectangle (and the banner, which may come back over it).
  e.setUiInsets(uiInsetsFor(shape.width, shape.height, true, true));
  for (const char* path : {"Canvas/PausePanel/Card", "Canvas/MissionCompletePanel/Card", "Canvas/MissionFailPanel/Card"}) {
    const PixelRect card = rectOf(path);
    EXPECT_FALSE(card.overlaps(areas.mrec)) << path;
    EXPECT_FALSE(card.overlaps(areas.banner)) << path;
    EXPECT_GE(card.x, -1e-3f) << path;
    EXPECT_LE(card.x + card.width, static_cast<float>(shape.width) + 1e-3f) << path;
  }
  // Without adverts the layout is the whole window, as before.
  e.setUiInsets({});
  const PixelRect pause = rectOf("Canvas/PausePanel/Card");
  EXPECT_NEAR(pause.x * 2.0f + pause.width, static_cast<float>(shape.width), 1e-2f);
}

TEST_P(AdvertsBesideTheCards, TheMenusTitlesSitBelowTheBanner) {
  const WindowShape shape = GetParam();
  const AdAreas areas = adAreas(shape.width, shape.height);
  GameplayFixture f;
  Engine& e = f.engine();
  ASSERT_TRUE(e.loadSceneNow("Home"));
  f.frames(2);
  e.setScreenSize(shape.width, shape.height);
  e.setUiInsets(uiInsetsFor(shape.width, shape.height, true, false));
  for (const char* panel : {"Canvas/BullSelectionPanel", "Canvas/LevelSelectionPanel"}) {
    e.findByPath(panel)->setActive(true);
    const std::string title = std::string(panel) + "/Title";
    const PixelRect r = windowRect(*e.findByPath(title)->getComponent<RectTransform>());
    EXPECT_FALSE(r.overlaps(areas.banner)) << title;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AdvertsBesideTheCards,
                         ::testing::Values(WindowShape{1024, 768, true}, WindowShape{1280, 720, false},
                                           WindowShape{1680, 720, false}, WindowShape{1280, 1024, true}));

}  // namespace
}  // namespace hs::test
