/*
 * Takes missions from load to end and checks what the player would see, what is stored and what is
 * heard. Most tests load a mode, step a frame, call StartGame and then drive the manager directly
 * through CivilianKill, MissionComplete or MissionFail, without the bull having to hit anyone. The
 * end of a mission is decided at once, while its panel and the coin count-up follow over the next
 * seconds, so gameOver() is read immediately and panels after a wait. Spawning runs from the
 * scene's wake, the countdown from the start button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "menus/CoinBalance.h"
#include "platform/log/Log.h"
#include "support/PrefsOnDisk.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// Counts by tag, so it serves free and challenge civilians alike.
std::size_t humans(GameplayFixture& f) { return f.engine().findAllWithTag("Human").size(); }

// The countdown's display from the moment start is pressed: 90 (1 : 30) stays for two seconds,
// then one less each second; the failure comes 91 seconds after start.
TEST(Countdown, ShowsNinetyForTwoSecondsAndTimesOutNinetyOneSecondsAfterStart) {
  GameplayFixture f;
  f.freeMission();
  f.frames(1);
  f.manager().StartGame();
  // The time is measured from StartGame, not from the step before, so the steps must be in rising
  // order.
  struct Step {
    float at;
    const char* shown;
  };
  // From two seconds on the display is 91 less the whole seconds passed: at 25.5 s that is 91 - 25
  // = 66, shown as "1 : 6" because the seconds are not padded.
  const std::vector<Step> steps = {{0.5f, "1 : 30"}, {1.9f, "1 : 30"}, {2.5f, "1 : 29"}, {25.5f, "1 : 6"},
                                   {26.5f, "1 : 5"}, {81.5f, "0 : 10"}, {82.5f, "0 : 9"}, {90.5f, "0 : 1"}};
  float now = 0.0f;
  for (const Step& s : steps) {
    f.seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(f.text(kTimer), s.shown) << "at " << s.at << " s";
    EXPECT_FALSE(f.manager().gameOver());
  }
  // The two checks at 90.95 s and 91.1 s close the failure in from both sides.
  f.seconds(90.95f - now);
  EXPECT_FALSE(f.manager().gameOver());
  f.seconds(0.15f);
  EXPECT_TRUE(f.manager().gameOver());
  EXPECT_EQ(f.text(kTimer), "0 : 1");  // 0 is never shown
  EXPECT_EQ(f.text(kFailTitle), "Time's Up");
  f.seconds(1.6f);
  EXPECT_TRUE(f.active("Canvas/MissionFailPanel"));
  EXPECT_FALSE(f.active("Canvas/GameplayPanel"));
}

TEST(Spawning, FirstRoutineCivilianComesTenSecondsAfterWakeEvenBeforeStart) {
  GameplayFixture f;
  f.freeMission();
  f.seconds(9.9f);
  EXPECT_EQ(humans(f), 0u);
  EXPECT_TRUE(f.active("Canvas/InstructionsPanel"));
  f.seconds(0.2f);
  EXPECT_EQ(humans(f), 1u);
  f.manager().StartGame();
  // Read in the same frame, so the five must be made within StartGame itself.
  EXPECT_EQ(humans(f), 6u);  // five more at start
  // Now 20.1 s after the wake: the routine keeps its own ten-second beat, and pressing start does
  // not begin it anew.
  f.seconds(10.0f);
  EXPECT_EQ(humans(f), 7u);
}

TEST(Pause, FreezesCountdownAndSpawningAndResumeGoesOnWhereTheyWere) {
  GameplayFixture f;
  f.freeMission();
  f.frames(1);
  f.manager().StartGame();
  f.seconds(5.5f);
  const std::string shown = f.text(kTimer);
  const std::size_t before = humans(f);
  f.manager().Pause();
  EXPECT_TRUE(f.active("Canvas/PausePanel"));
  EXPECT_FALSE(f.active("Canvas/GameplayPanel"));
  // Were game time running, the countdown would drop by 30 and the routine would add three
  // civilians, at 10, 20 and 30 s.
  f.seconds(30.0f);  // real time passes, game time stands
  EXPECT_EQ(f.text(kTimer), shown);
  EXPECT_EQ(humans(f), before);
  f.manager().Resume();
  EXPECT_FALSE(f.active("Canvas/PausePanel"));
  EXPECT_TRUE(f.active("Canvas/GameplayPanel"));
  // One full second is sure to cross a change of the countdown, whatever fraction had passed at
  // the pause.
  f.seconds(1.0f);
  EXPECT_NE(f.text(kTimer), shown);
  f.seconds(4.0f);  // 10 s of game time since the scene woke: the routine's civilian
  EXPECT_EQ(humans(f), before + 1);
}

TEST(KillCounter, TwelveCivilianLevelCountsToTwelveAndThePayIsTheKillsAndTheBonus) {
  GameplayFixture f;
  f.challenge(14, 1000);
  EXPECT_EQ(f.text(kKills), "0     12");
  f.frames(1);
  f.manager().StartGame();
  EXPECT_EQ(humans(f), 12u);
  for (int k = 1; k <= 12; ++k) {
    // Paying must come before the report: the twelfth report ends the mission, and its totals
    // would otherwise lack the last 100.
    changeCoins(f.prefs(), 100);  // what the bull pays before it reports the kill
    f.manager().CivilianKill();
    EXPECT_EQ(f.manager().gameOver(), k == 12) << "after kill " << k;
  }
  EXPECT_EQ(f.text(kKills), "12     12");
  EXPECT_EQ(f.prefs().getInt("Coins"), 1000 + 1200 + 500);
  // Twelve kills at 100 and the bonus of 500; the 1000 coins held at loading are not counted as
  // earned.
  EXPECT_EQ(f.manager().earned(), 1700);
  EXPECT_EQ(f.text(kCompleteTotal), "Total Coins: 2700");
}

// The unlocked level before, the level completed, and the unlocked level expected after.
struct Unlock {
  int stored;
  int level;
  int after;
};
class Unlocking : public ::testing::TestWithParam<Unlock> {};

// The bonus and the unlock are one reward: they reach the disk in one commit.
TEST_P(Unlocking, CompletingALevelRaisesTheUnlockedLevelOnlyFromTheTop) {
  const Unlock u = GetParam();
  // Declared before the fixture, so it is destroyed after the runtime that keeps its store in this
  // folder.
  TempDir dir;
  GameplayFixture f(dir.path());
  f.prefs().setInt("LevelsUnlocked", u.stored);
  f.challenge(u.level);
  // Made only after the choices are stored, so the count covers MissionComplete alone.
  PrefsCommits commits(f.prefs());
  f.manager().MissionComplete();
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(f.prefs().getInt("LevelsUnlocked"), u.after);
  // Reads the file and not the running store, which shows that both values were really committed.
  EXPECT_EQ(onDisk(dir.path() / "preferences.sqlite3", {"Coins", "LevelsUnlocked"}),
            "Coins=500 LevelsUnlocked=" + std::to_string(u.after));
}

// Completing level 3 with 3 unlocked gives 4, while replaying level 1 leaves 3. Level 14 is the
// last, so the value stops at 14.
INSTANTIATE_TEST_SUITE_P(Table, Unlocking,
                         ::testing::Values(Unlock{3, 3, 4}, Unlock{3, 1, 3}, Unlock{14, 14, 14}, Unlock{13, 14, 14},
                                           Unlock{0, 0, 1}));

struct NextCase {
  int level;
  int stored;
};
class NextButton : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextButton, StoresTheNextLevelUpToTheLastAndReloadsTheScene) {
  const NextCase c = GetParam();
  GameplayFixture f;
  f.challenge(c.level);
  // The fixture has already loaded the scene, so only the difference counts.
  const std::size_t loads = f.engine().sceneLoads();
  f.manager().Next();
  f.frames(1);
  EXPECT_EQ(f.prefs().getInt("CurrentLevel"), c.stored);
  EXPECT_EQ(f.engine().sceneLoads(), loads + 1);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
  // Goes through the static again, because the reloaded scene has its own manager.
  EXPECT_EQ(GameManager::instance->level(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, NextButton, ::testing::Values(NextCase{13, 14}, NextCase{14, 14}, NextCase{0, 1}));

TEST(MissionEnd, ACivilianAtTheLineAfterTheLastKillChangesNothing) {
  GameplayFixture f;
  f.challenge(0, 200);
  f.frames(1);
  f.manager().StartGame();
  // No coins are paid for these kills, so the balance expected below is 200 plus the bonus of 500.
  for (int k = 0; k < 3; ++k) f.manager().CivilianKill();
  ASSERT_TRUE(f.manager().gameOver());
  f.manager().MissionFail(0);
  // Long enough for a fail panel to have opened, had the late call been accepted.
  f.seconds(4.0f);
  EXPECT_TRUE(f.active("Canvas/MissionCompletePanel"));
  EXPECT_FALSE(f.active("Canvas/MissionFailPanel"));
  EXPECT_EQ(f.prefs().getInt("Coins"), 700);
  EXPECT_EQ(f.played("count"), 1);
}

// 530 earned: 50 steps of 10, the last shown 500, while the total line holds the exact total.
TEST(CountUp, FiveHundredThirtyEarnedCountsInTensToFiveHundred) {
  GameplayFixture f;
  f.challenge(0);
  f.frames(1);
  // Coins gained after loading count as earned: these 30 and the bonus of 500 make 530.
  changeCoins(f.prefs(), 30);
  f.manager().MissionComplete();
  EXPECT_EQ(f.text(kCompleteTotal), "Total Coins: 530");
  std::vector<std::string> shown;
  for (int i = 0; i < 60 * 5; ++i) {
    f.frames(1);
    std::string t = f.text(kCompleteEarned);
    // Keeps a text only when it differs from the last one. The empty text before the count and its
    // 50 steps make 51 entries; two steps within one frame would lose one and fail the test.
    if (shown.empty() || shown.back() != t) shown.push_back(t);
  }
  ASSERT_EQ(shown.size(), 51u);
  EXPECT_EQ(shown.front(), "");
  for (int k = 1; k <= 50; ++k) EXPECT_EQ(shown[static_cast<std::size_t>(k)], "Coins Earned: " + std::to_string(10 * k));
  EXPECT_EQ(f.played("count"), 1);
  EXPECT_EQ(f.played("fanfare"), 1);
}

TEST(CountUp, StepsForWhatWasEarned) {
  struct Case {
    int earned, steps, step;
  };
  // From 50 up there are 50 steps of earned / 50 in whole numbers, so 530 gives 10 and drops 30.
  // Below 50 that division would give 0, so it counts in ones: 49 steps of 1. Zero or a loss gives
  // no steps.
  for (const Case c : {Case{530, 50, 10}, Case{600, 50, 12}, Case{50, 50, 1}, Case{49, 49, 1}, Case{30, 30, 1},
                       Case{0, 0, 0}, Case{-20, 0, 0}}) {
    const auto got = GameManager::countUpFor(c.earned);
    EXPECT_EQ(got.steps, c.steps) << c.earned;
    EXPECT_EQ(got.step, c.step) << c.earned;
  }
}

TEST(Typing, TheInstructionAppearsLetterByLetterAndStopsAtStart) {
  GameplayFixture f;
  f.challenge(0);
  EXPECT_EQ(f.text(kInstruction), "K");  // the first letter comes with the wake
  f.seconds(0.3f);
  const std::string partial = f.text(kInstruction);
  EXPECT_GT(partial.size(), 5u);
  // rfind from position 0 can match only at the start, so this asks whether the partial text is a
  // prefix of the instruction.
  EXPECT_EQ(std::string(GameManager::kChallengeInstruction).rfind(partial, 0), 0u);
  f.manager().StartGame();
  f.seconds(2.0f);
  // Two more seconds would have added letters if the typing were still running.
  EXPECT_EQ(f.text(kInstruction), partial);
  EXPECT_FALSE(f.active("Canvas/InstructionsPanel"));
  EXPECT_TRUE(f.active("Canvas/GameplayPanel"));
}

TEST(Modes, EachModeShowsItsOwnCounterAndScenery) {
  GameplayFixture f;
  f.freeMission();
  EXPECT_TRUE(f.active("FreeMode"));
  EXPECT_FALSE(f.active("ChallengeMode"));
  EXPECT_FALSE(f.active("FinishLine"));
  EXPECT_FALSE(f.active("Canvas/GameplayPanel/KillsBox"));
  // Time enough for the whole instruction to be typed, with start never pressed.
  f.seconds(5.0f);
  EXPECT_EQ(f.text(kInstruction), GameManager::kFreeInstruction);
  f.challenge(3);
  EXPECT_TRUE(f.active("ChallengeMode"));
  EXPECT_FALSE(f.active("FreeMode"));
  EXPECT_TRUE(f.active("FinishLine"));
  EXPECT_FALSE(f.active("Canvas/GameplayPanel/TimerBox"));
  const Vec3 line = f.engine().findByPath("FinishLine")->transform().position();
  // The finish line is moved to the child whose index is the level, here 3.
  const Vec3 place = f.engine().findByPath("FinishLinePositions")->child(3)->transform().position();
  EXPECT_NEAR(glm::length(line - place), 0.0f, 1e-4f);
}

// A damaged or edited store: a bull or level outside the scene's tables plays bull 0 and level 0.
struct BadInput {
  // The raw values as stored, valid or not.
  int mode, level, bull;
  bool warned;
};
class BadStoredChoice : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadStoredChoice, PlaysBullZeroAndLevelZeroWithOneWarning) {
  const BadInput c = GetParam();
  GameplayFixture f;
  f.play(c.mode, c.level, c.bull);
  std::size_t warnings = 0;
  // Only lines that begin with this prefix count, so other warnings in the log do not disturb the
  // test.
  for (const auto& l : f.rt().log.lines())
    warnings += l.level == LogLevel::Warning && l.text.find("GameManager: stored") == 0;
  EXPECT_EQ(warnings, c.warned ? 1u : 0u);
  // There are three bulls, 0 to 2; an index within them is kept even when the level is replaced.
  EXPECT_EQ(f.manager().bullIndex(), c.bull >= 0 && c.bull < 3 ? c.bull : 0);
  EXPECT_EQ(f.manager().bull(), f.engine().findByPath("Bull" + std::to_string(f.manager().bullIndex())));
  EXPECT_TRUE(f.manager().bull()->activeSelf());
  if (c.mode == 1) {
    EXPECT_EQ(f.manager().level(), 0);
    EXPECT_EQ(f.text(kKills), "0     3");
    f.frames(1);
    f.manager().StartGame();
    EXPECT_EQ(humans(f), 3u);
  }
}

// Level 15 is one past the last. The row with level 15 and bull 7 has two bad values and still
// expects a single warning; the last row is valid and expects none.
INSTANTIATE_TEST_SUITE_P(Table, BadStoredChoice,
                         ::testing::Values(BadInput{1, 31, 0, true}, BadInput{1, -1, 0, true}, BadInput{1, 15, 7, true},
                                           BadInput{0, 20, 3, true}, BadInput{0, 20, -2, true},
                                           BadInput{1, 0, 0, false}));

TEST(DebugKeys, PCompletesOtherwiseOFailsAndOnlyOneOfThemAFrame) {
  GameplayFixture f;
  f.challenge(0);
  f.frames(1);
  f.engine().input().setKey("p", true);
  f.engine().input().setKey("o", true);
  f.frames(1);
  EXPECT_TRUE(f.manager().gameOver());
  f.seconds(3.0f);
  EXPECT_TRUE(f.active("Canvas/MissionCompletePanel"));
  EXPECT_FALSE(f.active("Canvas/MissionFailPanel"));

  // Both keys are let go before the second mission, so p cannot complete it and o is pressed
  // afresh.
  f.engine().input().setKey("p", false);
  f.engine().input().setKey("o", false);
  f.challenge(0);
  f.frames(1);
  f.engine().input().setKey("o", true);
  f.frames(1);
  EXPECT_TRUE(f.manager().gameOver());
  EXPECT_EQ(f.text(kFailTitle), "Time's Up");
}

TEST(Buttons, HomeGoesToTheMenuAndRestartReplaysTheSameMission) {
  GameplayFixture f;
  f.challenge(5);
  f.manager().Restart();
  f.frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
  EXPECT_EQ(GameManager::instance->level(), 5);
  // Restart has reloaded the scene, so the manager is fetched anew.
  GameManager::instance->Home();
  f.frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  // One click from Restart and one from Home; the record outlasts the scene changes.
  EXPECT_EQ(f.played("click"), 2);
}

}  // namespace
}  // namespace hs::test
