#pragma once
// A decorative wheel: a spin turns the picture by a slowing step until it stops. It decides
// nothing and pays nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Image.h"

namespace hs {

class FortuneWheel : public Component {
public:
  static constexpr std::string_view kTypeName = "FortuneWheel";
  Ref<Image> wheelImage;

  static void describe(Schema<FortuneWheel>& s) {
    s.field("wheelImage", &FortuneWheel::wheelImage);
    s.op("Spin", &FortuneWheel::Spin);
  }

  // Draws how fast the wheel slows down (0.05 to 0.1 degrees less each step) and spins.
  void Spin();
  // 25 degrees a step at first, `slowdown` less every step, until the step reaches 0.
  Routine<> SpinCoroutine(float slowdown);

private:
  const WaitForSeconds wait_{0.01f};
};

}  // namespace hs
