#pragma once
// A scene helper for buttons that only show or hide another panel (the remove-ads offer, the
// spin canvas). Showing plays the button click; hiding is silent, so that one press can show one
// panel and hide another with a single click.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class PanelToggle : public Component {
public:
  static constexpr std::string_view kTypeName = "PanelToggle";
  static void describe(Schema<PanelToggle>& s) {
    s.op("Show", &PanelToggle::Show);
    s.op("Hide", &PanelToggle::Hide);
  }
  void Show(GameObject* panel);
  void Hide(GameObject* panel);
};

}  // namespace hs
