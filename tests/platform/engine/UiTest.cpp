/*
 * Checks UI layout, button presses and image fill without drawing anything. UiFixture builds a
 * canvas with one child whose rectangle has round numbers; the tests change anchors, pivot, scale
 * or screen size and compare the resulting boxes and points. Layout is read straight after a
 * change, with no frame in between.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hs::test {
namespace {

struct UiFixture : Fixture {
  UiFixture() {
    canvas = engine().createObject("Canvas");
    canvas->addComponent<Canvas>();
    base = engine().createObject("Base", canvas);
    rect = base->addComponent<RectTransform>();
    // Anchor and pivot are both the bottom-left corner, so the rectangle spans (50, 40) to (250,
    // 140) on the canvas.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = {200, 100};
    rect->anchoredPosition = {50, 40};
  }
  GameObject* canvas;
  GameObject* base;
  RectTransform* rect;
};

TEST(RectTransform, ScreenPointsMapToLocalSpaceFromThePivotEvenOutside) {
  UiFixture f;
  EXPECT_EQ(f.rect->screenPointToLocal({50, 40}), Vec2(0, 0));
  EXPECT_EQ(f.rect->screenPointToLocal({250, 140}), Vec2(200, 100));
  // Points outside are not clamped: 0 - 50 and 0 - 40 give negative coordinates.
  EXPECT_EQ(f.rect->screenPointToLocal({0, 0}), Vec2(-50, -40));
  // Twice the pixels in both directions: the canvas is scaled, the answer in canvas units stays.
  f.engine().setScreenSize(2560, 1440);
  EXPECT_EQ(f.rect->screenPointToLocal({100, 80}), Vec2(0, 0));
}

TEST(RectTransform, WiderScreensShowMoreCanvasInsteadOfStretching) {
  UiFixture f;
  f.engine().setScreenSize(2520, 1080);  // 21:9
  // The height sets the scale: 1080 / 720 = 1.5, and 2520 / 1.5 = 1680 units of width.
  EXPECT_EQ(RectTransform::canvasSize({2520, 1080}, {1280, 720}), Vec2(1680, 720));
  f.rect->anchorMin = {0, 0};
  f.rect->anchorMax = {1, 1};
  // With anchors spread over the whole parent, sizeDelta is added to the parent's size, so zero
  // means exactly as large as the canvas.
  f.rect->sizeDelta = {0, 0};
  f.rect->anchoredPosition = {0, 0};
  EXPECT_EQ(f.rect->size(), Vec2(1680, 720));
}

TEST(RectTransform, ScaleGrowsTheDrawnBoxAboutItsPivotAndReachesChildren) {
  UiFixture f;
  f.rect->pivot = {0.5f, 0.5f};
  f.rect->anchoredPosition = {100, 100};  // centre at (100, 100), 200 × 100
  f.base->transform().setLocalScale({0.5f, 0.5f, 1});
  RectTransform::Box box = f.rect->drawnBox();
  // Half of 200 × 100 is 100 × 50 about the fixed centre (100, 100), so the minimum is (100 - 50,
  // 100 - 25).
  EXPECT_EQ(box.min, Vec2(50, 75));
  EXPECT_EQ(box.size, Vec2(100, 50));
  GameObject* child = f.engine().createObject("Child", f.base);
  auto* c = child->addComponent<RectTransform>();
  c->anchorMin = c->anchorMax = {1, 1};  // the parent's top-right corner
  c->sizeDelta = {20, 20};
  RectTransform::Box cb = c->drawnBox();
  // Unscaled, the corner lies at (200, 150), which is (100, 50) from the pivot. Halved, that gives
  // (150, 125).
  EXPECT_EQ(cb.min + cb.size * 0.5f, Vec2(150, 125));
  EXPECT_EQ(cb.size, Vec2(10, 10));
  EXPECT_EQ(c->drawnScale(), Vec2(0.5f, 0.5f));
}

TEST(Button, PressesOnlyWhenActiveInteractableAndPrimary) {
  UiFixture f;
  auto* b = f.base->addComponent<Button>();
  int presses = 0;
  b->addListener([&] { ++presses; });
  // Sits on the parent, so it shows that a group also blocks buttons below it.
  auto* group = f.canvas->addComponent<CanvasGroup>();
  PointerEvent secondary;
  secondary.button = 1;
  b->onPointerClick(secondary);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(b->press());
  group->interactable = false;
  EXPECT_FALSE(b->press());
  group->interactable = true;
  b->interactable = false;
  EXPECT_FALSE(b->press());
  b->interactable = true;
  f.base->setActive(false);
  EXPECT_FALSE(b->press());
  f.base->setActive(true);
  b->removeAllListeners();
  // press() reports that the button accepted the press, even with no listener left; the count
  // therefore stays at 1.
  EXPECT_TRUE(b->press());
  EXPECT_EQ(presses, 1);
}

TEST(Image, FillAmountIsClamped) {
  UiFixture f;
  auto* img = f.base->addComponent<Image>();
  img->setFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->setFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace hs::test
