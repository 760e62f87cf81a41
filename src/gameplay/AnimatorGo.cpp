/*
 * Holds the racers back until the countdown ends, and shows the tutorial once, using the FirstTime
 * key as its mark.
 */
#include "gameplay/AnimatorGo.h"

#include "gameplay/RaceController.h"
#include "menus/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Image.h"

namespace hs {

void AnimatorGo::describe(Schema<AnimatorGo>& s) {
  s.field("AllEnable", &AnimatorGo::AllEnable);
  s.field("TutorialImagIt", &AnimatorGo::TutorialImagIt);
  // The delayed call in start uses this name, so both spellings must stay the same.
  s.op("OpenTutiral", &AnimatorGo::OpenTutiral);
  s.op("AllEnableStart", &AnimatorGo::AllEnableStart);
}

void AnimatorGo::start() {
  PreferencesStore& prefs = engine().prefs();
  if (!prefs.hasKey(keys::FirstTime)) invoke("OpenTutiral", kTutorialDelay);
  // Written at once: leaving before the tutorial opens loses it for good.
  prefs.setInt(keys::FirstTime, 1);
}

void AnimatorGo::OpenTutiral() {
  engine().time().setTimeScale(0.0f);
  if (GameObject* tutorial = TutorialImagIt.get()) tutorial->setActive(true);
  // This component goes with its object, so it comes last.
  engine().destroy(&gameObject());
}

void AnimatorGo::AllEnableStart() {
  for (const auto& runner : AllEnable)
    if (RaceController* rc = runner.get()) rc->setEnabled(true);
  // Only the picture goes: its object may still have the tutorial call pending.
  if (auto* picture = gameObject().getComponent<Image>()) picture->setEnabled(false);
}

}  // namespace hs
