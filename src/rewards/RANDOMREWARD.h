#pragma once
// The random gift: free coins once every 20 hours. The amounts hide behind a row of offer
// buttons, shuffled anew each time the menu loads, so the player cannot know which button hides
// which. Whether the gift is due is checked once per load: one that falls due while the menu
// stays open shows at the next load.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Pulse.h"

namespace hs {

class RANDOMREWARD : public Component {
public:
  static constexpr std::string_view kTypeName = "RANDOMREWARD";

  std::vector<int32_t> MyArray;
  std::vector<int32_t> MyRandomArray;
  bool isRewardReady = false;
  Ref<GameObject> rewardsNotification;
  Ref<GameObject> noMoreRewardsPanel;
  Ref<Image> MainMenuSprite;
  Ref<Pulse> EabbleDisableMystery;  // enabled while the gift is available
  SpriteRef NotAvalibleSprite;
  Ref<Button> FreeRewardBtn;
  Ref<Text> RewardText;
  Ref<GameObject> RewaRewardPanelrdText;

  static void describe(Schema<RANDOMREWARD>& s);

  void start() override;

  Routine<> CheckForRewards();
  void ActivateReward();
  void DesactivateReward();
  void GiveRewardButton(int32_t ButtonIndex);

  double nextRewardDelay = 20.0;  // hours

private:
  void showUnavailable();
};

}  // namespace hs
