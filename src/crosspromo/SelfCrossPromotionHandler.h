#pragma once
// The more-apps channel: the "More Games" panel's promoted app, with its play and OK buttons.

#include <string>

#include "crosspromo/SelfCrossPromoUtils.h"
#include "crosspromo/PromotionHandler.h"
#include "crosspromo/RoutineWithData.h"

namespace hs {

class SelfCrossPromotionHandler : public PromotionHandler {
public:
  static constexpr std::string_view kTypeName = "SelfCrossPromotionHandler";
  using AppItem = hs::AppItem;
  using CrossPromoDescriptor = hs::CrossPromoDescriptor;
  using RoutineWithData = hs::RoutineWithData<bool>;
  static constexpr std::string_view kPrefix = "SelfCrossPromo: ";
  Ref<Button> OkBtn;

  SelfCrossPromotionHandler() : PromotionHandler(kChannel) {}
  static void describe(Schema<SelfCrossPromotionHandler>& s);

  static std::optional<CrossPromoDescriptor> parseResponse(const std::string& json, Log& log);
  static AppItem parseItem(const JsonNode& node) { return readDescriptorItem(node); }
  Routine<> updateMoreAppsPage(std::string text) { return refresh(std::move(text)); }

  // Once per run of the app for the whole class: a new run (a new game) starts it again.
  static bool _updatesChecked;

protected:
  bool& updatesChecked() override { return _updatesChecked; }
  void wireButtons(const std::function<void()>& action) override;

private:
  static constexpr PromoChannel kChannel{kPrefix, SelfCrossPromoUtils::kFiles, "moreAppsConfigUrl"};
};

}  // namespace hs
