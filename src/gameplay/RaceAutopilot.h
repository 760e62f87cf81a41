#pragma once
// The racing half of the autopilot: the runners steer themselves, so the autopilot only plays
// the player's part. It presses the boost control after each pickup the player's bull runs
// through, and closes the first-time tutorial once it has been on show for a moment. Silent
// until the bull's autopilot is engaged.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Button;

class RaceAutopilot : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceAutopilot";

  Ref<Button> boostButton;
  std::vector<Ref<GameObject>> pickups;
  Ref<Button> tutorialCloseButton;
  float readTutorialSeconds = 1.5f;  // real time, as the game stands still meanwhile

  static void describe(Schema<RaceAutopilot>& s);

  void update() override;
  void onTriggerEnter(const TriggerContact& contact) override;

  int boosts() const { return boosts_; }

private:
  bool pickedUp_ = false;
  float tutorialShown_ = 0.0f;
  int boosts_ = 0;
};

}  // namespace hs
