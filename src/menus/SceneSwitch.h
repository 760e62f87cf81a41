#pragma once
// The splash scene's timer: after `time` seconds the menu scene loads.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class SceneSwitch : public Component {
public:
  static constexpr std::string_view kTypeName = "SceneSwitch";
  int32_t time = 3;
  int32_t scene = 1;  // kept from the scene data; no operation reads it
  static void describe(Schema<SceneSwitch>& s) {
    s.field("time", &SceneSwitch::time);
    s.field("scene", &SceneSwitch::scene);
    s.op("Switch", &SceneSwitch::Switch);
  }
  void start() override { invoke("Switch", static_cast<float>(time)); }
  void Switch();
};

}  // namespace hs
