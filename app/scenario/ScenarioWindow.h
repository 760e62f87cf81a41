#pragma once
// What a window draws over the game that the engine does not hold: the adverts on screen. The
// window front-end supplies it; a game run without that front-end draws no adverts, and a
// scenario then finds none on screen and no advert taking a press.

#include <functional>

#include "platform/ads/AdTypes.h"
#include "platform/ui/RectTransform.h"

namespace hs {

class AdNetwork;

struct ScenarioWindow {
  // Where the advert of the format is drawn now on a window of this size, in window pixels with
  // the origin at the bottom left; false when none of that format is on screen.
  std::function<bool(AdNetwork&, AdFormat, int width, int height, RectTransform::Box& out)> advertBox;
  // A press at a window point (origin at the bottom left): true when an advert took it.
  std::function<bool(AdNetwork&, Vec2 point, int width, int height)> advertPress;
};

}  // namespace hs
