#pragma once
// A second banner at the top centre with its own ad unit, shown and hidden only by the controls
// bound to it (the ads test screen). It never starts the SDK: its banner is created when another
// component's start-up makes the SDK announce itself. Every copy stays alive; `Instance` keeps
// the first.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class BannerController : public Component {
public:
  static constexpr std::string_view kTypeName = "BannerController";
  static constexpr std::string_view kShowLine =
      "ssssssssssssssssssssssssssshhhhhhhhhhhhhhhhhhhhhhhoooooooooooowwwwwwwww";
  static constexpr std::string_view kHideLine = "HJHHHHHHHHHHHHHHHHHHHHIIIIIIIIIIIIIIIIIIIIIIIIIDDDDDDDDDEEEEEEEEEEE";

  static Ref<BannerController> Instance;

  static void describe(Schema<BannerController>& s);

  void start() override;

  void ShowBanner();
  void HideBannerT();
  // Writes the hide line and leaves the banner as it is.
  void HideBanner();
  void RequestBanner() {}

private:
  void initializeBannerAds();
  const std::string& bannerAdUnitId() const;
};

}  // namespace hs
