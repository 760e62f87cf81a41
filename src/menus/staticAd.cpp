/*
 * Builds the store address from two configured settings and has the engine open it; only the app
 * id is escaped as a query value.
 */
#include "menus/staticAd.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/services/UrlOpener.h"

namespace hs {

std::string staticAd::storePage(const std::string& detailsUrl, const std::string& appId) {
  return detailsUrl + "?id=" + encodeQueryValue(appId);
}

void staticAd::OpenURLinkL() {
  Assets& assets = engine().assets();
  engine().openUrl(storePage(assets.setting("storeDetailsUrl"), assets.setting("staticAdAppId")));
}

}  // namespace hs
