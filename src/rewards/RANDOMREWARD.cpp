/*
 * Offers free coins once the stored wait has run out. Starting up shuffles a copy of MyArray into
 * MyRandomArray, makes sure a time is stored, then checks whether the gift is due and gives the
 * menu its available or unavailable look. A pressed offer passes its index to GiveRewardButton,
 * which pays the amount at that place in the shuffled list, stamps the time anew and returns to
 * the unavailable look. The shuffle has to come first, as an empty list pays nothing.
 */
#include "rewards/RANDOMREWARD.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "platform/clock/LocalDateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferencesStore.h"
#include "rewards/RewardTime.h"

namespace hs {

void RANDOMREWARD::describe(Schema<RANDOMREWARD>& s) {
  s.field("MyArray", &RANDOMREWARD::MyArray);
  s.field("rewardsNotification", &RANDOMREWARD::rewardsNotification);
  s.field("noMoreRewardsPanel", &RANDOMREWARD::noMoreRewardsPanel);
  s.field("MainMenuSprite", &RANDOMREWARD::MainMenuSprite);
  s.field("EabbleDisableMystery", &RANDOMREWARD::EabbleDisableMystery);
  s.field("NotAvalibleSprite", &RANDOMREWARD::NotAvalibleSprite);
  s.field("FreeRewardBtn", &RANDOMREWARD::FreeRewardBtn);
  s.field("RewardText", &RANDOMREWARD::RewardText);
  s.field("RewaRewardPanelrdText", &RANDOMREWARD::RewaRewardPanelrdText);
  s.op("ActivateReward", &RANDOMREWARD::ActivateReward);
  s.op("DesactivateReward", &RANDOMREWARD::DesactivateReward);
  s.op("GiveRewardButton", &RANDOMREWARD::GiveRewardButton);
}

void RANDOMREWARD::start() {
  // Seeded from the wall clock, and from the game's own generator so that two loads within one
  // second still differ; a scenario's fixed clock and seed give the same order every run.
  const uint64_t clockSeconds = static_cast<uint64_t>(localNow(engine()).secondsSinceEpoch());
  // The seconds fill the upper 32 bits and the generator's draw the lower ones, so neither
  // disturbs the other.
  Random generator((clockSeconds << 32) ^ engine().random("gift").nextU32());
  std::vector<std::pair<int32_t, int32_t>> keyed;
  keyed.reserve(MyArray.size());
  for (int32_t amount : MyArray) keyed.emplace_back(generator.range(0, std::numeric_limits<int32_t>::max()), amount);
  // Sorting by random keys makes the shuffle. The stable sort leaves amounts with equal keys in
  // list order, so a given seed has one possible result.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  MyRandomArray.clear();
  for (const auto& [key, amount] : keyed) MyRandomArray.push_back(amount);

  // A first run begins the 20-hour wait here, so the first gift is not available straight away.
  if (engine().prefs().getString(keys::RandomReward).empty()) storeNow(engine(), keys::RandomReward);
  (void)startRoutine(CheckForRewards());
}

Routine<> RANDOMREWARD::CheckForRewards() {
  if (hoursSinceStored(engine(), keys::RandomReward) >= nextRewardDelay)
    ActivateReward();
  else
    DesactivateReward();
  engine().log().info("CheckForRewards");
  co_return;
}

void RANDOMREWARD::ActivateReward() {
  isRewardReady = true;
  if (noMoreRewardsPanel) noMoreRewardsPanel->setActive(false);
  if (rewardsNotification) rewardsNotification->setActive(true);
  if (EabbleDisableMystery) EabbleDisableMystery->setEnabled(true);
  if (FreeRewardBtn) FreeRewardBtn->interactable = true;
  engine().log().info("ActivateReward");
}

void RANDOMREWARD::DesactivateReward() {
  showUnavailable();
  engine().log().info("DesactivateReward");
}

// Shared by DesactivateReward and the payout, which calls it directly and so does not log
// "DesactivateReward".
void RANDOMREWARD::showUnavailable() {
  isRewardReady = false;
  if (noMoreRewardsPanel) noMoreRewardsPanel->setActive(true);
  if (rewardsNotification) rewardsNotification->setActive(false);
  if (MainMenuSprite) MainMenuSprite->sprite = NotAvalibleSprite;
  if (EabbleDisableMystery) EabbleDisableMystery->setEnabled(false);
  if (FreeRewardBtn) FreeRewardBtn->interactable = false;
}

void RANDOMREWARD::GiveRewardButton(int32_t ButtonIndex) {
  // With 3 amounts the valid indexes are 0 to 2; another index pays nothing and leaves the wait as
  // it was.
  if (ButtonIndex < 0 || ButtonIndex >= static_cast<int32_t>(MyRandomArray.size())) {
    engine().log().warning("RANDOMREWARD: offer " + std::to_string(ButtonIndex) + " has no amount behind it (" +
                           std::to_string(MyRandomArray.size()) + " amounts); nothing paid");
    return;
  }
  const int32_t amount = MyRandomArray[static_cast<std::size_t>(ButtonIndex)];
  // Coins and the new time commit together, so an interruption cannot leave the gift paid and
  // still due.
  engine().prefs().transaction([&] {
    changeCoins(engine().prefs(), amount);
    storeNow(engine(), keys::RandomReward);
  });
  if (RewardText) RewardText->text = "Congrats! " + std::to_string(amount) + "coins has been added";
  if (RewaRewardPanelrdText) RewaRewardPanelrdText->setActive(true);
  showUnavailable();
}

}  // namespace hs
