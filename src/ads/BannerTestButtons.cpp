/*
 * Passes each test button's press on to the banner in `BannerController::Instance`, looked up
 * afresh at every press. The operation names registered in describe() are what a scene's buttons
 * are bound by.
 */
#include "ads/BannerTestButtons.h"

#include "ads/BannerController.h"

namespace hs {

void BannerTestButtons::describe(Schema<BannerTestButtons>& s) {
  s.op("ShowBanner", &BannerTestButtons::ShowBanner);
  s.op("HideBannerT", &BannerTestButtons::HideBannerT);
  s.op("HideBanner", &BannerTestButtons::HideBanner);
}

void BannerTestButtons::ShowBanner() {
  if (BannerController* b = BannerController::Instance.get()) b->ShowBanner();
}

void BannerTestButtons::HideBannerT() {
  if (BannerController* b = BannerController::Instance.get()) b->HideBannerT();
}

void BannerTestButtons::HideBanner() {
  if (BannerController* b = BannerController::Instance.get()) b->HideBanner();
}

}  // namespace hs
