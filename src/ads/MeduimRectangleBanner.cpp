/*
 * Takes the second medium rectangle's ad unit from the settings, replacing any earlier value.
 */
#include "ads/MeduimRectangleBanner.h"

#include "platform/ads/AdSettings.h"

namespace hs {

void MeduimRectangleBanner::chooseAdUnit(const AdSettings& settings) { MRecAdUnitId = settings.secondMrecAdUnitId; }

}  // namespace hs
