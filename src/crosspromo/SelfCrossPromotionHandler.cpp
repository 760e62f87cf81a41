#include "crosspromo/SelfCrossPromotionHandler.h"

// The schema's references need the component types' definitions where they are described.
#include "platform/engine/ComponentType.h"

namespace hs {

bool SelfCrossPromotionHandler::_updatesChecked = false;

void SelfCrossPromotionHandler::describe(Schema<SelfCrossPromotionHandler>& s) {
  describeShared(s);
  s.field("OkBtn", &SelfCrossPromotionHandler::OkBtn);
}

std::optional<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(const std::string& json, Log& log) {
  return readDescriptor(json, log, kPrefix);
}

void SelfCrossPromotionHandler::wireButtons(const std::function<void()>& action) {
  wire(PlayBtn.get(), action);
  wire(OkBtn.get(), action);
}

}  // namespace hs
