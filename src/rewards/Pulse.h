#pragma once
// Draws the eye to something waiting for the player: while enabled, the target's scale swells
// and shrinks; disabled, the target is at rest at its own scale. The target defaults to the
// pulse's own object; a pulse on an object of its own can be handed round as "the animation".

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Schema.h"
#include "platform/math/Math.h"

namespace hs {

class Pulse : public Component {
public:
  static constexpr std::string_view kTypeName = "Pulse";
  Ref<GameObject> target;
  float amount = 0.08f;       // the largest extra scale
  float cyclesPerSecond = 1.2f;

  static void describe(Schema<Pulse>& s) {
    s.field("target", &Pulse::target);
    s.field("amount", &Pulse::amount);
    s.field("cyclesPerSecond", &Pulse::cyclesPerSecond);
  }

  void onEnable() override;
  void update() override;
  void onDisable() override;

private:
  GameObject* subject() const;
  Vec3 rest_{1.0f};
  float phase_ = 0.0f;
};

}  // namespace hs
