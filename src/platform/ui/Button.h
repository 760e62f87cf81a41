#pragma once
// A pressable control. The scene data binds operations to it; code may add listeners too.
// It only reacts when its object is active, it is interactable (itself and every enclosing
// group) and the press comes from the primary pointer.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/PointerEvent.h"

namespace hs {

class Button : public Component {
public:
  static constexpr std::string_view kTypeName = "Button";
  bool interactable = true;
  std::vector<OpBinding> onClick;

  static void describe(Schema<Button>& s) {
    s.field("interactable", &Button::interactable);
    s.field("onClick", &Button::onClick);
  }

  int addListener(std::function<void()> listener);
  void removeListener(int id);
  // Removes the listeners added by code; the bindings of the scene data stay.
  void removeAllListeners() { listeners_.clear(); }

  bool canPress() const;
  // Presses as the primary pointer would; returns whether anything was called.
  bool press();
  void onPointerClick(const PointerEvent& e) override;

  bool pressedLook() const { return pressed_; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

private:
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
  bool pressed_ = false;
};

}  // namespace hs
