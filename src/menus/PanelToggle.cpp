/*
 * Null-tolerant panel switches for buttons; Show() clicks even when no panel is given.
 */
#include "menus/PanelToggle.h"

#include "menus/SoundManager.h"
#include "platform/engine/GameObject.h"

namespace hs {

void PanelToggle::Show(GameObject* panel) {
  if (panel) panel->setActive(true);
  SoundManager::click();
}

void PanelToggle::Hide(GameObject* panel) {
  if (panel) panel->setActive(false);
}

}  // namespace hs
