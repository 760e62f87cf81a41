/*
 * Checks how the front end reads a live scene: where a pointer press lands, which button the back
 * action reaches, and what is drawn for the UI and for the 3D world. Most tests build a small
 * scene by hand and pass its engine to the router or to an extractor, which fills a list that is
 * then compared in pixels. The last one runs the real game with a settable clock, to check what
 * covers the menu's controls before and after time moves on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "GameSetup.h"
#include "PointerRouter.h"
#include "SceneExtractor.h"
#include "UiExtractor.h"
#include "platform/clock/Culture.h"
#include "platform/clock/SettableClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/MeshRenderer.h"

namespace hs::test {
namespace {

RuntimeOptions quiet() {
  RuntimeOptions o;
  o.echoLog = false;
  return o;
}

// A canvas with a panel, and on it a button with a label.
struct UiScene {
  // Both boxes are centred, so around the point (640, 360) the panel spans x 440 to 840 and y 210
  // to 510, and the button x 540 to 740 and y 320 to 400. The pointer positions in the tests are
  // chosen from these ranges.
  UiScene() : rt(quiet()) {
    canvas = rt.engine->createObject("Canvas");
    canvas->addComponent<Canvas>();
    panel = rect("Panel", canvas, {0, 0}, {400, 300});
    panel->addComponent<Image>()->color = Vec4(0.2f, 0.2f, 0.3f, 1.0f);
    button = rect("Button", panel, {0, 0}, {200, 80});
    button->addComponent<Image>();
    auto* b = button->addComponent<Button>();
    // The listener holds a pointer to this scene, so a UiScene has to stay where it was built.
    b->addListener([this] { ++clicks; });
    // The label is as large as its button and lies over all of it, so a press on the button meets
    // the label first.
    GameObject* label = rect("Label", button, {0, 0}, {200, 80});
    auto* t = label->addComponent<Text>();
    t->text = "Play";
    t->fontSize = 40;
  }
  GameObject* rect(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = rt.engine->createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
  }
  Runtime rt;
  GameObject* canvas;
  GameObject* panel;
  GameObject* button;
  int clicks = 0;
};

TEST(PointerRouter, PressAndReleaseInsideAButtonClicksItOnce) {
  UiScene s;
  PointerRouter router(*s.rt.engine);
  EXPECT_EQ(router.hitTest({640, 360}), s.button);  // the label passes the press to its button
  router.down(-1, 0, {640, 360});
  // A drift of 10 by 5 pixels stays within the button, so the press still counts; the click itself
  // comes at the release.
  router.move(-1, {650, 365});
  EXPECT_EQ(s.clicks, 0);
  router.up(-1, 0, {650, 365});
  EXPECT_EQ(s.clicks, 1);
}

TEST(PointerRouter, ReleasingOutsideOrPressingAPanelDoesNotClick) {
  UiScene s;
  PointerRouter router(*s.rt.engine);
  router.down(-1, 0, {640, 360});
  // y 100 is outside the button and the panel alike, so the press begun on the button is dropped.
  router.up(-1, 0, {640, 100});
  // x 790 is 50 past the button's edge and 50 short of the panel's.
  EXPECT_EQ(router.hitTest({640 + 150, 360}), nullptr);  // on the panel: blocked, nobody takes it
  router.down(3, 0, {640 + 150, 360});
  router.up(3, 0, {640 + 150, 360});
  EXPECT_EQ(s.clicks, 0);
}

TEST(PointerRouter, BackPressesTheLastActiveButtonTaggedBack) {
  UiScene s;
  EXPECT_FALSE(PointerRouter::pressBack(*s.rt.engine));
  s.button->setTag("Back");
  EXPECT_TRUE(PointerRouter::pressBack(*s.rt.engine));
  EXPECT_EQ(s.clicks, 1);
  // The button's own active flag is untouched; switching off its parent is enough to take it out
  // of reach.
  s.panel->setActive(false);
  EXPECT_FALSE(PointerRouter::pressBack(*s.rt.engine));
}

TEST(UiExtractor, DrawsInTreeOrderInPixelsFromTheTopLeft) {
  UiScene s;
  // Twice 1280 by 720, so canvas units are drawn at two pixels each: the 400 by 300 panel becomes
  // 800 by 600 with its corner at (880, 420), and font size 40 becomes 80.
  s.rt.engine->setScreenSize(2560, 1440);
  UiDrawList list;
  extractUi(*s.rt.engine, {2560, 1440}, list);
  // Panel image, button image, label text: parents come before children, so the label is last and
  // drawn on top.
  ASSERT_EQ(list.commands.size(), 3u);
  const auto& panel = std::get<UiFilledRect>(list.commands[0]);
  EXPECT_FLOAT_EQ(panel.rect.x, 1280 - 400);
  EXPECT_FLOAT_EQ(panel.rect.y, 720 - 300);
  EXPECT_FLOAT_EQ(panel.rect.width, 800);
  const auto& text = std::get<UiText>(list.commands[2]);
  EXPECT_EQ(text.text, "Play");
  EXPECT_FLOAT_EQ(text.pixelSize, 80.0f);
}

TEST(SceneExtractor, TheDeepestCameraDrawsAndEveryActiveMeshIsListed) {
  Runtime rt(quiet());
  auto* low = rt.engine->createObject("Low")->addComponent<Camera>();
  low->depth = 0;
  GameObject* highObj = rt.engine->createObject("High");
  highObj->transform().setPosition({1, 2, 3});
  // The cameras are told apart by position: (1, 2, 3) in the result means the one with depth 5 was
  // chosen.
  highObj->addComponent<Camera>()->depth = 5;
  GameObject* box = rt.engine->createObject("Box");
  box->transform().setPosition({4, 0, 0});
  box->addComponent<MeshRenderer>()->color = Vec4(1, 0, 0, 1);
  GameObject* hidden = rt.engine->createObject("Hidden");
  hidden->addComponent<MeshRenderer>();
  hidden->setActive(false);
  RenderScene scene;
  extractRenderScene(*rt.engine, scene);
  EXPECT_EQ(scene.camera.position, Vec3(1, 2, 3));
  ASSERT_EQ(scene.instances.size(), 1u);
  EXPECT_EQ(scene.instances[0].colour, Vec4(1, 0, 0, 1));
  // model[3] is the matrix's translation column, so this is the box's x.
  EXPECT_FLOAT_EQ(scene.instances[0].model[3][0], 4.0f);
}

// A turned panel turns what it holds about its pivot: a label right of the centre of a panel
// turned a quarter counterclockwise is drawn above the centre, itself turned.
TEST(UiExtractor, TurnedElementsTurnTheirChildrenAboutTheirPivot) {
  UiScene s;
  s.rt.engine->setScreenSize(2560, 1440);
  s.panel->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // 100 units right of the pivot becomes 100 units above it after the turn, which is 200 pixels at
  // this scale. Pixel y grows downward, hence 720 - 200 below.
  GameObject* mark = s.rect("Mark", s.panel, {100, 0}, {20, 10});
  mark->addComponent<Image>();
  UiDrawList list;
  extractUi(*s.rt.engine, {2560, 1440}, list);
  // The mark joined the panel after the button, so it follows the button and its label at index 3.
  ASSERT_EQ(list.commands.size(), 4u);
  const auto& drawn = std::get<UiFilledRect>(list.commands[3]);
  EXPECT_NEAR(drawn.rect.x + drawn.rect.width / 2, 1280.0f, 1e-2f);
  EXPECT_NEAR(drawn.rect.y + drawn.rect.height / 2, 720.0f - 200.0f, 1e-2f);
  // The rectangle keeps its unturned width, 20 units at two pixels each, and the turn is carried
  // by the angle alone. That angle is negative because y points down in the draw list.
  EXPECT_FLOAT_EQ(drawn.rect.width, 40.0f);
  EXPECT_NEAR(drawn.angle, -std::numbers::pi_v<float> / 2, 1e-4f);
}

// In the menu, what pays stays out of a player's reach while nothing is due: the daily claim
// lies under the "nothing waiting" panel, the gift's offers under its notice.
TEST(PointerRouter, TheMenusPayingControlsAreCoveredWhileNothingIsDue) {
  GameOptions o;
  const char* root = std::getenv("HS_SOURCE_DIR");
  o.contentDir = std::filesystem::path(root ? root : ".") / "content";
  o.echoLog = false;
  // Kept in a local pointer as well, so the test can still move the clock after the options are
  // given away to the game.
  auto clock = std::make_shared<SettableClock>(LocalDateTime{2026, 12, 24, 10, 0, 0});
  o.clock = clock;
  o.culture = std::make_shared<Culture>("en-US");
  auto game = makeGame(std::move(o));
  Engine& engine = *game->engine;
  engine.setScreenSize(1280, 720);
  ASSERT_TRUE(engine.loadSceneNow("Home"));
  game->frames(2);
  PointerRouter router(engine);
  // The box is read at each call, so the point follows the layout as it stands then.
  const auto centre = [&](const char* path) {
    RectTransform::Box b = engine.findByPath(path)->getComponent<RectTransform>()->drawnBox();
    return b.min + b.size * 0.5f;
  };
  // Nobody takes a press anywhere on the control, its edges included.
  const auto covered = [&](const char* path) {
    RectTransform::Box b = engine.findByPath(path)->getComponent<RectTransform>()->drawnBox();
    // Fractions of the box: the centre and four points one percent in from the corners. On a
    // control 200 wide, x is tried at 2, 100 and 198.
    for (Vec2 at : {Vec2(0.5f, 0.5f), Vec2(0.01f, 0.01f), Vec2(0.99f, 0.01f), Vec2(0.01f, 0.99f), Vec2(0.99f, 0.99f)})
      if (router.hitTest(b.min + b.size * at) != nullptr) return false;
    return true;
  };
  // Kept as paths, not pointers, because Home is loaded again below and the objects must be looked
  // up afresh.
  const char* claim = "Canvas/DailyRewardsPanel/Card/Reward/ClaimButton";
  const char* offer = "Canvas/GiftPanel/Card/Offers/Offer2";
  engine.findByPath("Canvas/DailyRewardsPanel")->setActive(true);
  EXPECT_TRUE(covered(claim));
  engine.findByPath("Canvas/GiftPanel")->setActive(true);
  EXPECT_TRUE(covered(offer));
  // From 10:00 to 09:00 the next day. The clock moves first, then the game runs for a while, and
  // only then is Home loaded again, so the menu starts with the rewards due.
  clock->advance(23 * 3600);
  game->seconds(6.0f);
  ASSERT_TRUE(engine.loadSceneNow("Home"));
  game->frames(2);
  engine.findByPath("Canvas/DailyRewardsPanel")->setActive(true);
  EXPECT_EQ(router.hitTest(centre(claim)), engine.findByPath(claim));
  // Closed first, so that the daily panel can't take the press meant for the gift's offer.
  engine.findByPath("Canvas/DailyRewardsPanel")->setActive(false);
  engine.findByPath("Canvas/GiftPanel")->setActive(true);
  EXPECT_EQ(router.hitTest(centre(offer)), engine.findByPath(offer));
}

}  // namespace
}  // namespace hs::test
