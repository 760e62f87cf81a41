#include "gameplay/RaceAutopilot.h"

#include "gameplay/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/world/Collision.h"
#include "platform/ui/Button.h"

namespace hs {

void RaceAutopilot::describe(Schema<RaceAutopilot>& s) {
  s.field("boostButton", &RaceAutopilot::boostButton);
  s.field("pickups", &RaceAutopilot::pickups);
  s.field("tutorialCloseButton", &RaceAutopilot::tutorialCloseButton);
  s.field("readTutorialSeconds", &RaceAutopilot::readTutorialSeconds);
}

// The press waits for the next frame step, so that whatever else hears the pickup has taken its
// value before the boost applies it.
void RaceAutopilot::onTriggerEnter(const TriggerContact& contact) {
  for (const auto& p : pickups)
    if (p.get() && p.get() == contact.otherObject) pickedUp_ = true;
}

void RaceAutopilot::update() {
  if (!Autopilot::engaged(engine())) {
    pickedUp_ = false;
    return;
  }
  if (Button* close = tutorialCloseButton.get(); close && close->canPress()) {
    tutorialShown_ += engine().time().unscaledDeltaTime();
    if (tutorialShown_ >= readTutorialSeconds) {
      close->press();
      tutorialShown_ = 0.0f;
    }
  }
  if (!pickedUp_) return;
  pickedUp_ = false;
  if (Button* boost = boostButton.get(); boost && boost->press()) ++boosts_;
}

}  // namespace hs
