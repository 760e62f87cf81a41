#pragma once
// An overlay that removes itself for good 0.3 s after it is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace hs {

class DestroyAdsLoadPannel : public Component {
public:
  static constexpr std::string_view kTypeName = "DestroyAdsLoadPannel";
  void onEnable() override { engine().destroy(&gameObject(), 0.3f); }
};

}  // namespace hs
