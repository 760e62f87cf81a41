#pragma once
// The ads test screen's buttons for the second banner. The banner placement lives on from the
// splash screen, out of the menu scene's reach when its buttons are bound, so the buttons go
// through its `Instance`; with none alive they do nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class BannerTestButtons : public Component {
public:
  static constexpr std::string_view kTypeName = "BannerTestButtons";
  static void describe(Schema<BannerTestButtons>& s);

  void ShowBanner();
  void HideBannerT();
  void HideBanner();
};

}  // namespace hs
