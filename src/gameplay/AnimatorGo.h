#pragma once
// The racing scene's start signal and first-time tutorial. It sits on the countdown picture,
// whose animation calls AllEnableStart when it ends; on the first race of an installation it
// also opens the tutorial six seconds in and stops the game until the tutorial is closed.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RaceController;

class AnimatorGo : public Component {
public:
  static constexpr std::string_view kTypeName = "AnimatorGo";
  static constexpr float kTutorialDelay = 6.0f;

  std::vector<Ref<RaceController>> AllEnable;
  Ref<GameObject> TutorialImagIt;

  static void describe(Schema<AnimatorGo>& s);

  void start() override;

  void OpenTutiral();
  void AllEnableStart();
};

}  // namespace hs
