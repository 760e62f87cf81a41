#pragma once
// The showroom's 3D stage: a turntable behind the showroom panel carrying one model per bull.
// It shows the model of whichever bull the panel shows (the marker of bull i is active), turning
// slowly, and nothing while the panel is closed. While the stage is shown, the menu's backdrop
// shapes that would cover it are hidden.

#include <vector>

#include "menus/BullSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class ShowroomStage : public Component {
public:
  static constexpr std::string_view kTypeName = "ShowroomStage";
  Ref<BullSelection> selection;
  Ref<GameObject> turntable;
  std::vector<Ref<GameObject>> models;    // model i stands for the panel's bull i
  std::vector<Ref<GameObject>> backdrop;  // hidden while the stage is shown
  float degreesPerSecond = 30.0f;
  float startDegrees = 125.0f;  // the yaw each newly shown bull starts at: its head towards the camera
  static void describe(Schema<ShowroomStage>& s) {
    s.field("selection", &ShowroomStage::selection);
    s.field("turntable", &ShowroomStage::turntable);
    s.field("models", &ShowroomStage::models);
    s.field("backdrop", &ShowroomStage::backdrop);
    s.field("degreesPerSecond", &ShowroomStage::degreesPerSecond);
    s.field("startDegrees", &ShowroomStage::startDegrees);
  }

  void lateUpdate() override;
  // The bull on the turntable, or -1 when the stage is empty.
  int shownModel() const { return shown_; }

private:
  int shown_ = -2;  // nothing decided yet
  float yaw_ = 0.0f;
};

}  // namespace hs
