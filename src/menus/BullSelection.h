#pragma once
// The showroom: one bull model at a time with its power, stamina and speed bars; stepping
// through the bulls, buying a locked one with coins, the coin store, and going on — to the level
// selection in challenge mode, straight into the gameplay scene in free mode.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hs {

class BullSelection : public Component {
public:
  static constexpr std::string_view kTypeName = "BullSelection";
  static constexpr float kBarApproach = 0.05f;  // of the remaining distance, per frame
  static constexpr float kFreeModeLoadDelay = 5.0f;

  std::vector<Ref<GameObject>> bulls;  // bull i here is bull i of the gameplay scene
  Ref<GameObject> selectButton;
  Ref<GameObject> buyButton;
  Ref<GameObject> modeSelectionPanel;
  Ref<GameObject> levelSelectionPanel;
  Ref<GameObject> notEnoughCashPanel;
  Ref<GameObject> storePanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> nextButton;
  Ref<GameObject> prevButton;
  Ref<Image> powerFillBar;
  Ref<Image> staminaFillBar;
  Ref<Image> speedFillBar;
  Ref<Text> priceText;
  Ref<Text> coinsText;
  // Rebuilt from the store on every opening, so not scene data.
  std::vector<bool> bullsUnlocked;
  std::vector<int32_t> prices{0, 2000, 5000};
  std::vector<float> power;
  std::vector<float> stamina;
  std::vector<float> speed;

  static void describe(Schema<BullSelection>& s);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

  void Next();
  void Previous();
  void BuyBull();
  void OpenStore();
  void Back();
  void CloseNotEnoughCashPanel();
  void Continue();
  void BullsPurchased();
  void DelayOpneNext();

  int32_t shownBull() const { return currentBull; }

private:
  void step(int32_t to);
  void showButtonsForCurrent();
  bool owned(int32_t bull) const;
  int32_t lastBull() const { return static_cast<int32_t>(bulls.size()) - 1; }
  void showCoins();

  int32_t currentBull = 0;
  int32_t currentBullSelected = 0;  // kept from the original layout; nothing reads it
  int32_t coins = 0;
};

}  // namespace hs
