#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuFixture.h"
#include "platform/engine/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hs::test {
namespace {

TEST(HomeScene, LoadsAndRunsWithEveryReferenceResolved) {
  MenuFixture f;
  f.start();
  f.rt().seconds(4.0f);
  EXPECT_EQ(f.problems(), std::vector<std::string>{});
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
}

// Every control is drawable and does something: an image, a label, and a bound operation; and
// everything under a canvas is laid out by a rectangle.
TEST(HomeScene, EveryButtonHasAnImageALabelAndABinding) {
  MenuFixture f;
  f.open();
  int buttons = 0;
  f.engine().forEachObject([&](GameObject& o) {
    bool underCanvas = false;
    for (GameObject* p = &o; p; p = p->parent()) underCanvas |= p->getComponent<Canvas>() != nullptr;
    if (underCanvas && !o.getComponent<Canvas>()) {
      EXPECT_NE(o.getComponent<RectTransform>(), nullptr) << o.path();
    }
    Button* b = o.getComponent<Button>();
    if (!b) return;
    ++buttons;
    EXPECT_NE(o.getComponent<Image>(), nullptr) << o.path();
    bool labelled = false;
    for (std::size_t i = 0; i < o.childCount(); ++i) labelled |= o.child(i)->getComponent<Text>() != nullptr;
    EXPECT_TRUE(labelled) << o.path();
    // The daily reward panel wires its three buttons itself when it first runs.
    static const std::set<std::string> wiredByCode = {"Canvas/MainPanel/DailyButton",
                                                      "Canvas/DailyRewardsPanel/Card/CloseButton",
                                                      "Canvas/DailyRewardsPanel/Card/Reward/ClaimButton"};
    if (wiredByCode.count(o.path())) {
      EXPECT_TRUE(b->onClick.empty()) << o.path() << ": a binding would run beside the code's listener";
      return;
    }
    ASSERT_FALSE(b->onClick.empty()) << o.path();
    for (const auto& binding : b->onClick) EXPECT_TRUE(binding.target && binding.op) << o.path();
  });
  EXPECT_GT(buttons, 30);
}

}  // namespace
}  // namespace hs::test
