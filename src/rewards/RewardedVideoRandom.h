#pragma once
// The racing scene's pickups and their two controls. Running through a pickup sets the value the
// controls use: the boost control gives the player's runner that speed, and the end control
// multiplies a stored integer by it. Before the first pickup there is no boost to give (the
// scene's value would stop the bull for good), so the boost control waits, greyed out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Button;
class RaceController;

class RewardedVideoRandom : public Component {
public:
  static constexpr std::string_view kTypeName = "RewardedVideoRandom";

  int32_t RewardedInt = 0;
  std::string PrefsString;
  std::vector<Ref<RaceController>> Rccontroler;
  Ref<RaceController> PlayerController;
  Ref<Button> boostButton;  // the control bound to OnTapFun

  static void describe(Schema<RewardedVideoRandom>& s);

  // The value of the pickup of that name; false for any other name.
  static bool pickupValue(std::string_view name, int32_t& value);

  void start() override;
  void onTriggerEnter(const TriggerContact& contact) override;

  void OnTapFun();
  void CallBackEnd();

private:
  void offerBoost();
  bool boostReady_ = false;  // a pickup has set a boost
};

}  // namespace hs
