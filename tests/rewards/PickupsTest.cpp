#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gameplay/RaceController.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/world/Collision.h"
#include "rewards/RewardedVideoRandom.h"

namespace hs::test {
namespace {

// Two runners, the second the player's, and the pickup component on the player's bull.
struct PickupFixture : GameFixture {
  explicit PickupFixture(bool withPlayer = true) {
    rt().log.clear();
    for (int i = 0; i < 2; ++i) {
      runners[i] = engine().createObject("Runner" + std::to_string(i))->addComponent<RaceController>();
      runners[i]->ItsAPlayer = withPlayer && i == 1;
      runners[i]->Speed = 4.0f;
    }
    pickups = runners[1]->gameObject().addComponent<RewardedVideoRandom>();
    pickups->Rccontroler = {runners[0], runners[1]};
    pickups->PrefsString = "Coins";
    rt().frames(1, 1.0f / 60.0f);
  }
  void runThrough(const std::string& name) {
    GameObject* gate = engine().createObject(name);
    pickups->onTriggerEnter(TriggerContact{nullptr, gate});
  }
  PreferencesStore& prefs() { return *rt().prefs; }
  std::size_t warnings() const {
    std::size_t n = 0;
    for (const auto& l : game->log.lines()) n += l.level == LogLevel::Warning;
    return n;
  }
  RaceController* runners[2];
  RewardedVideoRandom* pickups;
};

TEST(RewardedVideoRandom, EachPickupSetsItsValueAndTheBoostGivesItToThePlayer) {
  struct Case {
    const char* name;
    int32_t value;
    float speed;  // the player's after the boost
  };
  // Another name is no pickup: the scene's value stays, and there is still no boost to give.
  for (const Case& c : {Case{"2reward", 5, 5}, Case{"3reward", 10, 10}, Case{"4reward", 15, 15},
                        Case{"5reward", 20, 20}, Case{"6reward", 7, 4}, Case{"2Reward", 7, 4}, Case{"", 7, 4}}) {
    PickupFixture f;
    EXPECT_EQ(f.pickups->PlayerController.get(), f.runners[1]);
    f.pickups->RewardedInt = 7;  // the scene's value, until a known pickup
    f.runThrough(c.name);
    EXPECT_EQ(f.pickups->RewardedInt, c.value) << c.name;
    f.pickups->OnTapFun();
    EXPECT_EQ(f.runners[1]->Speed, c.speed) << c.name;
    EXPECT_EQ(f.runners[0]->Speed, 4.0f) << c.name;
    EXPECT_EQ(f.rt().log.count("ontapfun"), 1u);
  }
}

// The scene's value before any pickup (0 in the race) would stop the bull for good, and the
// results wait for every runner.
TEST(RewardedVideoRandom, TheBoostWaitsGreyedOutUntilTheFirstPickup) {
  PickupFixture f;
  Button* boost = f.engine().createObject("Boost")->addComponent<Button>();
  boost->addListener([&f] { f.pickups->OnTapFun(); });
  f.pickups->boostButton = boost;
  f.pickups->start();  // as the race's first frame finds it
  EXPECT_FALSE(boost->canPress());
  EXPECT_FALSE(boost->press());
  f.pickups->OnTapFun();  // however it is reached
  EXPECT_EQ(f.runners[1]->Speed, 4.0f);
  f.runThrough("4reward");
  EXPECT_TRUE(boost->canPress());
  EXPECT_TRUE(boost->press());
  EXPECT_EQ(f.runners[1]->Speed, 15.0f);
}

TEST(RewardedVideoRandom, CallBackEndMultipliesTheStoredValueOnlyByTheFactorsTwoToFive) {
  struct Case {
    int32_t stored, factor, after;
  };
  for (const Case& c : {Case{200, 5, 1000}, Case{200, 10, 200}, Case{200, 2, 400}, Case{200, 1, 200},
                        Case{-30, 3, -90}, Case{INT_MAX / 2, 5, INT_MAX}, Case{INT_MIN / 3, 4, INT_MIN}}) {
    PickupFixture f;
    f.prefs().setInt("Coins", c.stored);
    f.pickups->RewardedInt = c.factor;
    f.pickups->CallBackEnd();
    EXPECT_EQ(f.prefs().getInt("Coins"), c.after) << c.stored << " x " << c.factor;
  }
  PickupFixture f;
  f.pickups->RewardedInt = 5;
  f.pickups->CallBackEnd();
  EXPECT_EQ(f.prefs().getInt("Coins"), 0);  // nothing stored reads as 0
}

TEST(RewardedVideoRandom, WithoutAPlayerRunnerOrAKeyNothingChangesAndOneWarningIsLogged) {
  PickupFixture noPlayer(false);
  noPlayer.runThrough("5reward");
  noPlayer.pickups->OnTapFun();
  EXPECT_EQ(noPlayer.runners[0]->Speed, 4.0f);
  EXPECT_EQ(noPlayer.runners[1]->Speed, 4.0f);
  EXPECT_EQ(noPlayer.warnings(), 1u);

  PickupFixture noKey;
  noKey.prefs().setInt("Coins", 200);
  noKey.pickups->PrefsString.clear();
  noKey.pickups->RewardedInt = 5;
  noKey.pickups->CallBackEnd();
  EXPECT_EQ(noKey.prefs().getInt("Coins"), 200);
  EXPECT_EQ(noKey.warnings(), 1u);
}

}  // namespace
}  // namespace hs::test
