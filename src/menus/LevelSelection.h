#pragma once
// The challenge-mode level picker: opens the unlocked levels, pops the level buttons in with a
// short scale animation, and on a choice stores the level and loads the gameplay scene 4 s later
// behind the loading panel.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Button.h"

namespace hs {

class LevelSelection : public Component {
public:
  static constexpr std::string_view kTypeName = "LevelSelection";
  static constexpr float kStep = 0.1f;
  static constexpr float kLoadDelay = 4.0f;

  Ref<GameObject> bullSelectionPanel;
  Ref<GameObject> loadingPanel;
  std::vector<Ref<Button>> levelButtons;  // position i stands for level i

  static void describe(Schema<LevelSelection>& s);

  void onEnable() override;

  void CheckUnlockLevels();
  Routine<> ButtonsAnim();
  void SelectLevel(int32_t level);
  void OpenDelayFun();
  void Back();

private:
  void scaleButtons(float s);
  // One wait, made once and awaited again for every step.
  WaitForSeconds wait{0.01f};
};

}  // namespace hs
