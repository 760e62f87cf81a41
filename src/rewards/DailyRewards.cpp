/*
 * Hands out the daily rewards. Starting up loads the saved list position, wires the buttons and
 * launches a polling routine that compares the stored claim time with the clock and switches the
 * panel between its waiting and ready looks. A claim pays the reward at nextRewardIndex, moves the
 * position on and stamps the time, which begins the next wait. Position and claim time live in the
 * preferences; isRewardReady is held in memory and worked out again by the routine. Initialize has
 * to come before the routine, because it loads the index and makes sure there is a claim time to
 * measure from.
 */
#include "rewards/DailyRewards.h"

#include "menus/CoinBalance.h"
#include "menus/GameData.h"
#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "rewards/RewardTime.h"

namespace hs::DailyRewardSystem {

// The schema exposes the polling interval, but nextRewardDelay and the running state are left out
// of it.
void DailyRewards::describe(Schema<DailyRewards>& s) {
  s.field("metalsText", &DailyRewards::metalsText);
  s.field("coinsText", &DailyRewards::coinsText);
  s.field("gemsText", &DailyRewards::gemsText);
  s.field("rewardsCanvas", &DailyRewards::rewardsCanvas);
  s.field("openButton", &DailyRewards::openButton);
  s.field("closeButton", &DailyRewards::closeButton);
  s.field("rewardImage", &DailyRewards::rewardImage);
  s.field("rewardAmountText", &DailyRewards::rewardAmountText);
  s.field("claimButton", &DailyRewards::claimButton);
  s.field("rewardsNotification", &DailyRewards::rewardsNotification);
  s.field("noMoreRewardsPanel", &DailyRewards::noMoreRewardsPanel);
  s.field("animIt", &DailyRewards::animIt);
  s.field("iconMetalsSprite", &DailyRewards::iconMetalsSprite);
  s.field("iconCoinsSprite", &DailyRewards::iconCoinsSprite);
  s.field("iconGemsSprite", &DailyRewards::iconGemsSprite);
  s.field("rewardsDB", &DailyRewards::rewardsDB);
  s.field("fxMetals", &DailyRewards::fxMetals);
  s.field("fxCoins", &DailyRewards::fxCoins);
  s.field("fxGems", &DailyRewards::fxGems);
  s.field("checkForRewardDelay", &DailyRewards::checkForRewardDelay);
  s.op("ActivateReward", &DailyRewards::ActivateReward);
  s.op("DesactivateReward", &DailyRewards::DesactivateReward);
  s.op("OnClaimButtonClick", &DailyRewards::OnClaimButtonClick);
  s.op("OnOpenButtonClick", &DailyRewards::OnOpenButtonClick);
  s.op("OnCloseButtonClick", &DailyRewards::OnCloseButtonClick);
  s.op("UpdateMetalsTextUI", &DailyRewards::UpdateMetalsTextUI);
  s.op("UpdateCoinsTextUI", &DailyRewards::UpdateCoinsTextUI);
  s.op("UpdateGemsTextUI", &DailyRewards::UpdateGemsTextUI);
}

void DailyRewards::start() {
  Initialize();
  // Ends the routines this component already runs, so a repeated start leaves one polling loop and
  // not two.
  stopAllRoutines();
  (void)startRoutine(CheckForRewards());
  engine().log().info("nextreward" + std::to_string(engine().prefs().getInt(keys::NextRewardIndex)));
}

void DailyRewards::Initialize() {
  PreferencesStore& prefs = engine().prefs();
  nextRewardIndex = prefs.getInt(keys::NextRewardIndex, 0);
  UpdateMetalsTextUI();
  UpdateCoinsTextUI();
  UpdateGemsTextUI();
  // The panel's three buttons do what this component says and nothing else: bindings the scene
  // gave them go too, not only listeners added by code.
  const auto wire = [](const Ref<Button>& button, std::function<void()> handler) {
    if (!button) return;
    button->onClick.clear();
    button->removeAllListeners();
    button->addListener(std::move(handler));
  };
  wire(openButton, [this] { OnOpenButtonClick(); });
  wire(closeButton, [this] { OnCloseButtonClick(); });
  wire(claimButton, [this] { OnClaimButtonClick(); });
  // On a first run the wait counts from now, so the first reward comes 23 hours later. With no key
  // stored, hoursSinceStored would keep answering 0 and nothing would ever fall due.
  if (prefs.getString(keys::RewardClaimDatetime).empty()) storeNow(engine(), keys::RewardClaimDatetime);
}

// The first check comes before the first pause, so the panel gets its proper look without waiting
// five seconds. With an empty list isRewardReady stays false and a due check is repeated on each
// pass, which is why currentReward warns a single time.
Routine<> DailyRewards::CheckForRewards() {
  for (;;) {
    if (!isRewardReady) {
      if (hoursSinceStored(engine(), keys::RewardClaimDatetime) >= nextRewardDelay)
        ActivateReward();
      else
        DesactivateReward();
    }
    co_await seconds(checkForRewardDelay);
  }
}

bool DailyRewards::currentReward(Reward& out) {
  if (!rewardsDB || rewardsDB->rewardsCount() == 0) {
    if (!warnedEmpty_) engine().log().warning("DailyRewards: the reward list is empty; nothing to hand out");
    warnedEmpty_ = true;
    return false;
  }
  // With 5 rewards a saved index of 7 becomes 0. This corrects the member alone; the stored index
  // follows at the next claim.
  if (nextRewardIndex < 0 || nextRewardIndex >= rewardsDB->rewardsCount()) nextRewardIndex = 0;
  out = rewardsDB->GetReward(nextRewardIndex);
  return true;
}

void DailyRewards::ActivateReward() {
  Reward reward;
  // With no list there is nothing to wait for: the panel keeps saying so.
  if (!currentReward(reward)) return DesactivateReward();
  // Set after currentReward has succeeded, because this flag stops the routine from checking
  // again.
  isRewardReady = true;
  if (noMoreRewardsPanel) noMoreRewardsPanel->setActive(false);
  if (rewardsNotification) rewardsNotification->setActive(true);
  if (animIt) animIt->setEnabled(true);
  if (rewardImage) {
    // A type that is neither Metals nor Coins gets the gems picture, matching the last branch of
    // OnClaimButtonClick.
    rewardImage->sprite = reward.Type == Metals  ? iconMetalsSprite
                          : reward.Type == Coins ? iconCoinsSprite
                                                 : iconGemsSprite;
  }
  if (rewardAmountText) rewardAmountText->text = "+" + std::to_string(reward.Amount);
}

void DailyRewards::DesactivateReward() {
  isRewardReady = false;
  if (animIt) animIt->setEnabled(false);
  if (noMoreRewardsPanel) noMoreRewardsPanel->setActive(true);
  if (rewardsNotification) rewardsNotification->setActive(false);
}

void DailyRewards::OnClaimButtonClick() {
  Reward reward;
  if (!currentReward(reward)) return;
  PreferencesStore& prefs = engine().prefs();
  Log& log = engine().log();
  // The closing colour tag is here and the opening one is added in the branches below, giving for
  // example "<color=yellow>Coins Claimed : </color>+50".
  const std::string claimed = rewardTypeName(reward.Type) + " Claimed : </color>+" + std::to_string(reward.Amount);
  // Balance, list position and claim time commit together, so an interruption cannot leave a
  // reward paid and still due.
  prefs.transaction([&] {
    if (reward.Type == Metals) {
      log.info("<color=white>" + claimed);
      GameData::setMetals(prefs, saturatingAdd(GameData::Metals(prefs), reward.Amount));
      if (fxMetals) fxMetals->play();
      // Has to follow setMetals, since the label is read back from the store.
      UpdateMetalsTextUI();
    } else if (reward.Type == Coins) {
      log.info("<color=yellow>" + claimed);
      GameData::setCoins(prefs, saturatingAdd(GameData::Coins(prefs), reward.Amount));
      if (fxCoins) fxCoins->play();
      UpdateCoinsTextUI();
    } else {
      log.info("<color=green>" + claimed);
      GameData::setGems(prefs, saturatingAdd(GameData::Gems(prefs), reward.Amount));
      if (fxGems) fxGems->play();
      UpdateGemsTextUI();
    }
    nextRewardIndex += 1;
    // With 3 rewards, claiming index 2 gives 3, which wraps to 0. rewardsDB is not null here, as
    // currentReward returned true.
    if (nextRewardIndex >= rewardsDB->rewardsCount()) nextRewardIndex = 0;
    prefs.setInt(keys::NextRewardIndex, nextRewardIndex);
    storeNow(engine(), keys::RewardClaimDatetime);
  });
  // Clears isRewardReady, which lets the polling routine compare times again.
  DesactivateReward();
}

void DailyRewards::OnOpenButtonClick() {
  if (rewardsCanvas) rewardsCanvas->setActive(true);
}

void DailyRewards::OnCloseButtonClick() {
  if (rewardsCanvas) rewardsCanvas->setActive(false);
}

void DailyRewards::UpdateMetalsTextUI() {
  if (metalsText) metalsText->text = std::to_string(GameData::Metals(engine().prefs()));
}
void DailyRewards::UpdateCoinsTextUI() {
  if (coinsText) coinsText->text = std::to_string(GameData::Coins(engine().prefs()));
}
void DailyRewards::UpdateGemsTextUI() {
  if (gemsText) gemsText->text = std::to_string(GameData::Gems(engine().prefs()));
}

}  // namespace hs::DailyRewardSystem
