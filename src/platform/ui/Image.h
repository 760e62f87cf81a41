#pragma once
// A picture or a flat panel; the fill amount draws a part of it (bars, round timers).

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Image : public Component {
public:
  static constexpr std::string_view kTypeName = "Image";
  enum FillMethod : int32_t { kSimple = 0, kHorizontal = 1, kVertical = 2, kRadial = 3 };
  SpriteRef sprite;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t fillMethod = kSimple;
  float cornerRadius = 0.0f;
  static void describe(Schema<Image>& s) {
    s.field("sprite", &Image::sprite);
    s.field("color", &Image::color);
    s.field("fillMethod", &Image::fillMethod);
    s.field("fillAmount", &Image::fillAmount_);
    s.field("cornerRadius", &Image::cornerRadius);
  }
  float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
  void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
  float fillAmount_ = 1.0f;
};

}  // namespace hs
