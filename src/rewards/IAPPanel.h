#pragma once
// The coin store: three coin packs earned by watching adverts. Pack 1 pays 300 coins per
// advert, pack 2 1500 after every third, pack 3 3000 after every fifth; the progress of packs 2
// and 3 is kept in the store, so it survives closing the panel and restarting the app.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Text.h"

namespace hs {

class PreferencesStore;

class IAPPanel : public Component {
public:
  static constexpr std::string_view kTypeName = "IAPPanel";
  static constexpr int32_t kPack1Coins = 300;
  static constexpr int32_t kPack2Coins = 1500;
  static constexpr int32_t kPack2Adverts = 3;
  static constexpr int32_t kPack3Coins = 3000;
  static constexpr int32_t kPack3Adverts = 5;

  Ref<Text> coinsText;
  Ref<Text> reward1Text;
  Ref<Text> reward2Text;
  Ref<Text> reward3Text;

  static void describe(Schema<IAPPanel>& s);

  void onEnable() override;
  // The balance is read again every frame while the panel shows, as the main menu's is: the ad
  // controller pays for a watched advert by itself, and the panel must not keep an old figure.
  void update() override;

  void RewardCoinPack1() { currentReward = 1; }
  void RewardCoinPack2() { currentReward = 2; }
  void RewardCoinPack3() { currentReward = 3; }
  // One watched advert, credited to the pack chosen last (pack 3 before any choice).
  void RewardUser();
  void Back();

private:
  void rewardCurrent(PreferencesStore& prefs);
  void pay(int32_t amount);
  static void showProgress(const Ref<Text>& text, int32_t count, int32_t of);

  int32_t v2Count = 0;
  int32_t v3Count = 0;
  int32_t currentReward = 0;
};

}  // namespace hs
