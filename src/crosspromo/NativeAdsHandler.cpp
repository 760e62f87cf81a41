#include "crosspromo/NativeAdsHandler.h"

// The schema's references need the component types' definitions where they are described.
#include "platform/engine/ComponentType.h"

#include "platform/engine/GameObject.h"

namespace hs {

bool NativeAdsHandler::_updatesChecked = false;

void NativeAdsHandler::describe(Schema<NativeAdsHandler>& s) { describeShared(s); }

std::optional<CrossPromoDescriptor> NativeAdsHandler::parseResponse(const std::string& json, Log& log) {
  return readDescriptor(json, log, kPrefix);
}

void NativeAdsHandler::wireButtons(const std::function<void()>& action) {
  wire(PlayBtn.get(), action);
  if (!PlayBtn) return;
  // The badge marks an advert the button opens: with nothing to open, it goes too.
  if (GameObject* badge = PlayBtn->gameObject().child(0)) badge->setActive(static_cast<bool>(action));
}

}  // namespace hs
