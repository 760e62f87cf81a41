#pragma once
// Spins its object about the vertical axis by a curve of time times a speed, per frame; any pitch
// or roll is cleared.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Rotator : public Component {
public:
  static constexpr std::string_view kTypeName = "Rotator";
  AnimationCurve curve;
  float speed = 0.0f;
  float time = 0.0f;

  static void describe(Schema<Rotator>& s) {
    s.field("curve", &Rotator::curve);
    s.field("speed", &Rotator::speed);
  }

  void update() override;
};

}  // namespace hs
