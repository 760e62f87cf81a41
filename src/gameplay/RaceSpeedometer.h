#pragma once
// Shows the player's runner's speed, so a boost and its fading can be seen as they happen.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RaceController;
class Text;

class RaceSpeedometer : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceSpeedometer";

  Ref<RaceController> runner;
  Ref<Text> text;

  static void describe(Schema<RaceSpeedometer>& s);

  void update() override;
};

}  // namespace hs
