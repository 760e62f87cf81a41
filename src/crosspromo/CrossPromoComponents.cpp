/*
 * Registers the component types with the loader's table and resets the static state that outlives
 * any single handler, so a new run checks the server and logs list faults afresh.
 */
#include "crosspromo/CrossPromoComponents.h"

#include "crosspromo/NativeAdsHandler.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "crosspromo/test.h"
#include "platform/engine/ComponentType.h"

namespace hs {

void registerCrossPromoComponents(ComponentTypes& types) {
  types.add<SelfCrossPromotionHandler>();
  types.add<NativeAdsHandler>();
  types.add<crosspromo::test>();
}

void startPromotionRun() {
  SelfCrossPromotionHandler::_updatesChecked = false;
  NativeAdsHandler::_updatesChecked = false;
  PromotionHandler::forgetListNotes();
}

}  // namespace hs
