/*
 * Drives the level selection panel of the real menu scene: which buttons the stored progress
 * opens, the exact scale of each animation frame, and what Back and a level press do. LevelFixture
 * loads the scene and runs its first frame; a test then stores progress and calls openPanel, in
 * that order, since opening applies the stored value and starts the animation.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/LevelSelection.h"
#include "menus/PrefKeys.h"

namespace hs::test {
namespace {

constexpr const char* kPanel = "Canvas/LevelSelectionPanel";

struct LevelFixture : MenuFixture {
  LevelFixture() { start(); }
  LevelSelection& levels() { return *at(kPanel)->getComponent<LevelSelection>(); }
  void openPanel() { at(kPanel)->setActive(true); }
  float scale(std::size_t button) { return levels().levelButtons.at(button)->transform().localScale().x; }
  // Gives one character per button in list order, so a failed comparison shows at once which
  // button differs.
  std::string interactable() {
    std::string s;
    for (const auto& b : levels().levelButtons) s += b->interactable ? 'o' : '-';
    return s;
  }
};

TEST(LevelSelection, OpensEveryLevelUpToTheUnlockedOneAndNeverPastTheLast) {
  struct Case {
    int stored;  // -1: absent
    std::string open;
  };
  // The stored number is the index of the last open level: 3 opens indices 0 to 3, an absent key
  // acts like 0, and 40 is capped at index 14.
  for (const Case& c : {Case{-1, "o---------------"}, Case{3, "oooo------------"}, Case{14, "ooooooooooooooo-"},
                        Case{40, "ooooooooooooooo-"}}) {
    LevelFixture f;
    if (c.stored >= 0) f.prefs().setInt(keys::LevelsUnlocked, c.stored);
    // A sixteenth button stands for a level the gameplay scene does not have.
    GameObject* extra = f.engine().createObject("Level16", f.at(kPanel));
    f.levels().levelButtons.push_back(extra->addComponent<Button>());
    f.openPanel();
    EXPECT_EQ(f.interactable(), c.open) << c.stored;
  }
}

TEST(LevelSelection, ButtonsGrowOvershootAndSettleAtTheSumOfFloatSteps) {
  LevelFixture f;
  f.prefs().setInt(keys::LevelsUnlocked, 2);
  f.openPanel();
  // Each step waits 0.01 s, one frame at 60 frames a second; the values are repeated float sums.
  const std::vector<float> expected = {0.0f,         0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f,
                                       0.5f,         0.600000024f, 0.700000048f, 0.800000072f, 0.900000095f,
                                       1.00000012f,  1.10000014f,  1.20000017f,  1.10000014f,  1.00000012f,
                                       0.900000095f, 0.800000072f, 0.900000095f};
  std::vector<float> seen;
  // Frame i + 1 after opening must show expected[i]: zero on frame 1, the peak of 1.2 on frame 13,
  // the dip to 0.8 on frame 17. Five extra frames prove that the scale then rests.
  for (std::size_t i = 0; i < expected.size() + 5; ++i) {
    f.rt().frames(1);
    seen.push_back(f.scale(0));
    EXPECT_EQ(f.scale(14), f.scale(0)) << "locked buttons animate too";
  }
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << "frame " << i + 1;
  for (std::size_t i = expected.size(); i < seen.size(); ++i) EXPECT_EQ(seen[i], expected.back());
  // This literal and the last table entry round to the same float, two representable steps above
  // 0.9f, so snapping to the target at the end would fail here.
  EXPECT_EQ(seen.back(), 0.90000009f);
  EXPECT_NE(seen.back(), 0.9f);
}

TEST(LevelSelection, BackDuringTheAnimationLeavesTheScaleAndReopeningStartsFromZero) {
  LevelFixture f;
  f.openPanel();
  f.rt().frames(6);
  EXPECT_FLOAT_EQ(f.scale(0), 0.5f);
  int clicks = f.clicks();
  ASSERT_TRUE(f.press(std::string(kPanel) + "/BackButton"));
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_FALSE(f.active(kPanel));
  EXPECT_TRUE(f.active("Canvas/BullSelectionPanel"));
  // Long enough to finish the animation had it gone on while the panel was hidden.
  f.rt().frames(20);
  EXPECT_FLOAT_EQ(f.scale(0), 0.5f);
  f.openPanel();
  f.rt().frames(1);
  EXPECT_EQ(f.scale(0), 0.0f);
}

TEST(LevelSelection, ChoosingALevelStoresItAtOnceAndLoadsTheGameplaySceneFourSecondsLater) {
  LevelFixture f;
  f.prefs().setInt(keys::LevelsUnlocked, 3);
  f.openPanel();
  f.rt().frames(20);
  // Progress 3 opens Level1 to Level4, so Level5 is the first locked button.
  EXPECT_FALSE(f.press(std::string(kPanel) + "/Level5"));  // locked
  int clicks = f.clicks();
  ASSERT_TRUE(f.press(std::string(kPanel) + "/Level3"));
  // Names count from one and the stored index from zero: Level3 stores 2.
  EXPECT_EQ(f.prefs().getInt(keys::CurrentLevel, -1), 2);
  EXPECT_TRUE(f.active("Canvas/LoadingPanel"));
  EXPECT_TRUE(f.active(kPanel));
  EXPECT_EQ(f.clicks(), clicks + 1);
  // The two waits bracket the delay: still Home at 3.95 s, gameplay by 4.05 s.
  f.rt().seconds(3.95f);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  f.rt().seconds(0.1f);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
}

}  // namespace
}  // namespace hs::test
