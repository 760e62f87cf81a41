#include <gtest/gtest.h>

#include "PointerRouter.h"
#include "SceneExtractor.h"
#include "UiExtractor.h"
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
  UiScene() : rt(quiet()) {
    canvas = rt.engine->createObject("Canvas");
    canvas->addComponent<Canvas>();
    panel = rect("Panel", canvas, {0, 0}, {400, 300});
    panel->addComponent<Image>()->color = Vec4(0.2f, 0.2f, 0.3f, 1.0f);
    button = rect("Button", panel, {0, 0}, {200, 80});
    button->addComponent<Image>();
    auto* b = button->addComponent<Button>();
    b->addListener([this] { ++clicks; });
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
  router.move(-1, {650, 365});
  EXPECT_EQ(s.clicks, 0);
  router.up(-1, 0, {650, 365});
  EXPECT_EQ(s.clicks, 1);
}

TEST(PointerRouter, ReleasingOutsideOrPressingAPanelDoesNotClick) {
  UiScene s;
  PointerRouter router(*s.rt.engine);
  router.down(-1, 0, {640, 360});
  router.up(-1, 0, {640, 100});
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
  s.panel->setActive(false);
  EXPECT_FALSE(PointerRouter::pressBack(*s.rt.engine));
}

TEST(UiExtractor, DrawsInTreeOrderInPixelsFromTheTopLeft) {
  UiScene s;
  s.rt.engine->setScreenSize(2560, 1440);
  UiDrawList list;
  extractUi(*s.rt.engine, {2560, 1440}, list);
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
  EXPECT_FLOAT_EQ(scene.instances[0].model[3][0], 4.0f);
}

}  // namespace
}  // namespace hs::test
