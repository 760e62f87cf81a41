#pragma once
// The daily reward: one reward of the list each time 23 hours have passed since the last claim,
// taken in list order and starting over after the last. A check every few seconds notices when
// one falls due; once waiting, it stays waiting until claimed, whatever the clock does.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleSystem.h"
#include "rewards/Pulse.h"
#include "rewards/Reward.h"
#include "rewards/RewardsDatabase.h"

namespace hs::DailyRewardSystem {

class DailyRewards : public Component {
public:
  static constexpr std::string_view kTypeName = "DailyRewards";

  Ref<Text> metalsText;
  Ref<Text> coinsText;
  Ref<Text> gemsText;
  Ref<GameObject> rewardsCanvas;
  Ref<Button> openButton;
  Ref<Button> closeButton;
  Ref<Image> rewardImage;
  Ref<Text> rewardAmountText;
  Ref<Button> claimButton;
  Ref<GameObject> rewardsNotification;
  Ref<GameObject> noMoreRewardsPanel;
  Ref<Pulse> animIt;  // enabled while a reward waits
  SpriteRef iconMetalsSprite;
  SpriteRef iconCoinsSprite;
  SpriteRef iconGemsSprite;
  Ref<RewardsDatabase> rewardsDB;
  Ref<ParticleSystem> fxMetals;
  Ref<ParticleSystem> fxCoins;
  Ref<ParticleSystem> fxGems;
  double nextRewardDelay = 23.0;     // hours
  float checkForRewardDelay = 5.0f;  // seconds
  int32_t nextRewardIndex = 0;
  bool isRewardReady = false;

  static void describe(Schema<DailyRewards>& s);

  void start() override;

  void Initialize();
  Routine<> CheckForRewards();
  void ActivateReward();
  void DesactivateReward();
  void OnClaimButtonClick();
  void OnOpenButtonClick();
  void OnCloseButtonClick();
  void UpdateMetalsTextUI();
  void UpdateCoinsTextUI();
  void UpdateGemsTextUI();

private:
  // The reward at nextRewardIndex; an index the list has no entry for (it was shortened since)
  // starts again at the first. False, with one warning, when there is no reward at all.
  bool currentReward(Reward& out);
  bool warnedEmpty_ = false;
};

}  // namespace hs::DailyRewardSystem
