/*
 * Falls back to the main ad unit only when the scene set none.
 */
#include "ads/MrecRangle.h"

#include "platform/ads/AdSettings.h"

namespace hs {

void MrecRangle::chooseAdUnit(const AdSettings& settings) {
  if (MRecAdUnitId.empty()) MRecAdUnitId = settings.mrecAdUnitId;
}

}  // namespace hs
