#pragma once
// Where things sit in the window, in pixels from its top-left corner: the advert views' areas,
// the safe area the UI is laid out in while they show, and a UI element's drawn rectangle. The
// window that draws the adverts, the layout that keeps the game out from under them and the
// scenarios that measure both use these, so they cannot disagree.

#include "platform/engine/Engine.h"

namespace hs {

class RectTransform;

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool overlaps(const PixelRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

struct AdAreas {
  PixelRect banner;  // a 320 × 50 banner at the top centre
  PixelRect mrec;    // a 300 × 250 medium rectangle, bottom left or bottom centre
  bool mrecBelow = false;  // the medium rectangle goes below the UI (narrow windows), not beside it
};

// Phone sizes in points on a window whose height counts as 720 points scaled up a little, so the
// boxes read as they do on a phone. The medium rectangle goes where it leaves the UI larger:
// beside it on wide windows, below it on narrow ones.
AdAreas adAreas(int width, int height);

// What the UI keeps clear while a banner and a medium rectangle show: the banner's strip at the
// top; the medium rectangle's column at the left or its band at the bottom.
UiInsets uiInsetsFor(int width, int height, bool banner, bool mrec);

// The element's drawn rectangle in window pixels (top-left origin), in the engine's current
// screen size and safe area; turns of enclosing elements are not applied.
PixelRect windowRect(const RectTransform& rect);

}  // namespace hs
