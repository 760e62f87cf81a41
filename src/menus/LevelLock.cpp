/*
 * Mirrors the interactable flag of the Button on the same object into a padlock and a timed hint.
 * locked() reads the flag afresh on each call, so nothing has to tell this class of a change.
 * onPointerClick() loads hintLeft_, and update() runs it down in unscaled time.
 */
#include "menus/LevelLock.h"

#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"

namespace hs {

void LevelLock::describe(Schema<LevelLock>& s) {
  s.field("level", &LevelLock::level);
  s.field("lockIcon", &LevelLock::lockIcon);
  s.field("hint", &LevelLock::hint);
}

std::string LevelLock::hintFor(int32_t level) {
  return "Complete level " + std::to_string(level) + " to unlock level " + std::to_string(level + 1);
}

bool LevelLock::locked() const {
  const Button* b = gameObject().getComponent<Button>();
  return b && !b->interactable;
}

void LevelLock::update() {
  if (GameObject* icon = lockIcon.get(); icon && icon->activeSelf() != locked()) icon->setActive(locked());
  if (hintLeft_ <= 0.0f) return;
  hintLeft_ -= engine().time().unscaledDeltaTime();
  // The text is compared because locks may share one hint: if another lock has written its own
  // message since, this timer leaves it showing.
  if (hintLeft_ <= 0.0f && hint && hint->text == hintFor(level)) hint->gameObject().setActive(false);
}

void LevelLock::onPointerClick(const PointerEvent& e) {
  if (e.button != 0 || !locked() || !hint) return;
  hint->text = hintFor(level);
  hint->gameObject().setActive(true);
  hintLeft_ = kHintSeconds;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayOneShotClip(sound->buttonClickClip);
}

}  // namespace hs
