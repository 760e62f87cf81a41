#include "ScenarioAdverts.h"

#include "AdOverlay.h"
#include "platform/ads/AdNetwork.h"

namespace hs {

namespace {

// The overlay's rectangles have their origin at the top left; scenarios measure from the bottom.
RectTransform::Box fromTop(const UiRectF& r, int height) {
  return {{r.x, static_cast<float>(height) - r.y - r.height}, {r.width, r.height}};
}

}  // namespace

ScenarioWindow scenarioAdverts() {
  ScenarioWindow window;
  window.advertBox = [](AdNetwork& network, AdFormat format, int width, int height, RectTransform::Box& out) {
    AdOverlay::Layout l = AdOverlay::layout(width, height);
    if (const AdNetwork::FullScreen* f = network.fullScreen(); f && f->format == format) {
      out = fromTop(l.screen, height);
      return true;
    }
    for (const AdNetwork::Unit* u : network.visibleViews()) {
      if (u->format != format) continue;
      out = fromTop(format == AdFormat::Banner ? l.banner : l.mrec, height);
      return true;
    }
    return false;
  };
  window.advertPress = [](AdNetwork& network, Vec2 point, int width, int height) {
    // Presses never depend on the card an advert shows.
    AdOverlay overlay(network, {HouseAdCard{}});
    return overlay.press(Vec2(point.x, static_cast<float>(height) - point.y), width, height);
  };
  return window;
}

}  // namespace hs
