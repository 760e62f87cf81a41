#pragma once
// The loading panel's bar: fills from empty over the time the menu waits before the gameplay
// scene takes over, starting again each time the panel is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Image.h"

namespace hs {

class LoadingBar : public Component {
public:
  static constexpr std::string_view kTypeName = "LoadingBar";
  Ref<Image> fill;
  float seconds = 4.0f;  // game time to a full bar

  static void describe(Schema<LoadingBar>& s) {
    s.field("fill", &LoadingBar::fill);
    s.field("seconds", &LoadingBar::seconds);
  }
  void onEnable() override;
  void update() override;

private:
  float elapsed_ = 0.0f;
};

}  // namespace hs
