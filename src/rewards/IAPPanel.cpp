#include "rewards/IAPPanel.h"

#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

void IAPPanel::describe(Schema<IAPPanel>& s) {
  s.field("coinsText", &IAPPanel::coinsText);
  s.field("reward1Text", &IAPPanel::reward1Text);
  s.field("reward2Text", &IAPPanel::reward2Text);
  s.field("reward3Text", &IAPPanel::reward3Text);
  s.op("RewardCoinPack1", &IAPPanel::RewardCoinPack1);
  s.op("RewardCoinPack2", &IAPPanel::RewardCoinPack2);
  s.op("RewardCoinPack3", &IAPPanel::RewardCoinPack3);
  s.op("RewardUser", &IAPPanel::RewardUser);
  s.op("Back", &IAPPanel::Back);
}

void IAPPanel::onEnable() {
  PreferencesStore& prefs = engine().prefs();
  v2Count = prefs.getInt(keys::Video2Count, 0);
  v3Count = prefs.getInt(keys::Video3Count, 0);
  if (coinsText) coinsText->text = std::to_string(prefs.getInt(keys::Coins, 0));
  if (reward1Text) reward1Text->text = "0 / 1";
  showProgress(reward2Text, v2Count, kPack2Adverts);
  showProgress(reward3Text, v3Count, kPack3Adverts);
}

void IAPPanel::update() {
  if (coinsText) coinsText->text = std::to_string(engine().prefs().getInt(keys::Coins, 0));
}

void IAPPanel::showProgress(const Ref<Text>& text, int32_t count, int32_t of) {
  if (text) text->text = std::to_string(count) + " / " + std::to_string(of);
}

void IAPPanel::RewardUser() {
  PreferencesStore& prefs = engine().prefs();
  // A pack's counter and the coins it pays commit together, so a kill can neither pay twice
  // for one advert nor reset the counter without paying.
  prefs.transaction([&] { rewardCurrent(prefs); });
}

void IAPPanel::rewardCurrent(PreferencesStore& prefs) {
  if (currentReward == 1) {
    pay(kPack1Coins);
  } else if (currentReward == 2) {
    // At or past the goal: a count stored out of range must still pay, not climb for ever.
    if (++v2Count >= kPack2Adverts) {
      v2Count = 0;
      pay(kPack2Coins);
    }
    showProgress(reward2Text, v2Count, kPack2Adverts);
    prefs.setInt(keys::Video2Count, v2Count);
  } else {
    if (++v3Count >= kPack3Adverts) {
      v3Count = 0;
      pay(kPack3Coins);
    }
    showProgress(reward3Text, v3Count, kPack3Adverts);
    prefs.setInt(keys::Video3Count, v3Count);
  }
}

void IAPPanel::pay(int32_t amount) {
  int32_t balance = changeCoins(engine().prefs(), amount);
  if (coinsText) coinsText->text = std::to_string(balance);
}

void IAPPanel::Back() { gameObject().setActive(false); }

}  // namespace hs
