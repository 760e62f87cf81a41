#pragma once
// The prize wheel. The prize is drawn first, weighted by each segment's chance; the spin then
// turns the wheel (this object's first child) so that it comes to rest on that segment, a
// second later the scene's onReward runs (it shows the prize), and the claim pays the prize's
// value in coins, whatever kind of prize it is.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "rewards/WheelItem.h"

namespace hs {

class WheelManager : public Component {
public:
  static constexpr std::string_view kTypeName = "WheelManager";
  enum SPIN_DIRECTION : int32_t { Clockwise = 0, CounterClockwise = 1 };

  int32_t numberOfSections = 0;
  TemplateRef wheelItemPrefab;
  std::vector<WheelItem> wheelItems;
  int32_t NumbersToAdd = 0;
  SPIN_DIRECTION spinDirection = Clockwise;
  std::vector<AnimationCurve> spinCurves;
  int32_t minSpinTime = 3;
  int32_t maxSpinTime = 4;  // excluded
  std::vector<SpriteRef> itemSprites;
  std::vector<OpBinding> onReward;
  AnimationCurve rewardCurve;  // no keys: absent
  TemplateRef rewardEffectPrefab;
  float rewardScale = 2.0f;
  AnimationCurve rewardScaleCurve;
  WheelItem winningItem;

  static void describe(Schema<WheelManager>& s);

  void SpinTheWheel();
  void PickWinningItem(WheelResults* results = nullptr);
  Routine<> AnimateSpin(float spinTime, WheelItem item);
  void StartReward();
  Routine<> AnimateReward(WheelItem item);
  void ClaimReward();
  void ResetRotation();
  static AnimationCurve CreateSampleAnimation();
  void SimulateTheWheel(int32_t spins);

  GameObject* rewardDisplay() const { return rewardDisplay_.get(); }

private:
  GameObject* wheel() const;
  // An empty wheel has nothing to draw or turn to; says so once.
  bool hasSegments();

  Ref<GameObject> rewardDisplay_;
  RoutineHandle<> rewardRoutine_;
  bool warnedEmpty_ = false;
};

}  // namespace hs
