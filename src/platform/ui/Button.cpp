/*
 * Decides whether a button reacts and runs what is bound to it. A primary click goes through
 * press(), which asks canPress() and then runs the scene's bindings before the listeners added by
 * code.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hs {

int Button::addListener(std::function<void()> listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void Button::removeListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Button::canPress() const {
  if (!isActiveAndEnabled() || !interactable) return false;
  // The walk starts at the button's own object, so a CanvasGroup beside the button counts as well
  // as those above it.
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* group = o->getComponent<CanvasGroup>(); group && !group->interactable) return false;
  }
  return true;
}

bool Button::press() {
  if (!canPress()) return false;
  // Copies: a handler may load a scene or change the listeners while we walk them.
  std::vector<OpBinding> bindings = onClick;
  // A listener removed by an earlier handler therefore still runs in this press.
  std::vector<Listener> listeners = listeners_;
  for (const auto& b : bindings) b.invoke();
  for (const auto& l : listeners) l.fn();
  return true;
}

void Button::onPointerClick(const PointerEvent& e) {
  if (e.button == 0) press();
}

void Button::onPointerDown(const PointerEvent& e) {
  if (e.button == 0 && canPress()) pressed_ = true;
}

// Clears without asking canPress(), so a button disabled while held still loses its pressed look.
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }

}  // namespace hs
