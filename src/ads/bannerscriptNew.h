#pragma once
// The main banner at the top centre, kept across scenes: the menus and the medium-rectangle
// showers show and hide it. The first one that runs stays; a later copy does its start-up and
// then removes itself, and its removal shows the banner.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class bannerscriptNew : public Component {
public:
  static constexpr std::string_view kTypeName = "bannerscriptNew";
  static constexpr std::string_view kShowLine = "sssssssssssssssssssssss";

  std::string SdkKey;  // empty: the configured key
  bool top = false;    // declared for the scenes; nothing reads them
  bool bottom = false;
  static Ref<bannerscriptNew> instance;

  static void describe(Schema<bannerscriptNew>& s);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void InitializeBannerAds();
  // Always shows the banner, whatever its name says.
  void ToggleMRecVisibility();
  void hidebannerMax();

private:
  std::string BannerAdUnitId;
};

}  // namespace hs
