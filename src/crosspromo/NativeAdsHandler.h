#pragma once
// The native-advert channel: a promoted app placed like an advert; its play button shows its
// first child (the advert's badge) once it has an app to open.

#include <string>

#include "crosspromo/NativeAdsUtils.h"
#include "crosspromo/PromotionHandler.h"
#include "crosspromo/RoutineWithData.h"

namespace hs {

class NativeAdsHandler : public PromotionHandler {
public:
  static constexpr std::string_view kTypeName = "NativeAdsHandler";
  using AppItem = hs::AppItem;
  using CrossPromoDescriptor = hs::CrossPromoDescriptor;
  using RoutineWithData = hs::RoutineWithData<bool>;
  static constexpr std::string_view kPrefix = "NativeAds: ";


  NativeAdsHandler() : PromotionHandler(kChannel) {}
  static void describe(Schema<NativeAdsHandler>& s);

  static std::optional<CrossPromoDescriptor> parseResponse(const std::string& json, Log& log);
  static AppItem parseItem(const JsonNode& node) { return readDescriptorItem(node); }
  Routine<> updateNativeAds(std::string text) { return refresh(std::move(text)); }

  // Once per run of the app for the whole class: a new run (a new game) starts it again.
  static bool _updatesChecked;

protected:
  bool& updatesChecked() override { return _updatesChecked; }
  void wireButtons(const std::function<void()>& action) override;

private:
  static constexpr PromoChannel kChannel{kPrefix, NativeAdsUtils::kFiles, "nativeAdsConfigUrl"};
};

}  // namespace hs
