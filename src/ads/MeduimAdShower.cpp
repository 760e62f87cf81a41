/*
 * Swaps the two adverts through their static instances as the panel opens and closes; with no
 * banner alive, only the medium rectangle changes.
 */
#include "ads/MeduimAdShower.h"

#include "ads/MeduimAdLoader.h"
#include "ads/bannerscriptNew.h"

namespace hs {

void MeduimAdShower::onEnable() {
  MeduimAdLoader* loader = MeduimAdLoader::instance.get();
  if (!loader) return;
  loader->ShowMrec();
  if (bannerscriptNew* banner = bannerscriptNew::instance.get()) banner->hidebannerMax();
}

void MeduimAdShower::onDisable() {
  MeduimAdLoader* loader = MeduimAdLoader::instance.get();
  if (!loader) return;
  loader->HideMrec();
  // Despite its name, this call shows the banner.
  if (bannerscriptNew* banner = bannerscriptNew::instance.get()) banner->ToggleMRecVisibility();
}

}  // namespace hs
