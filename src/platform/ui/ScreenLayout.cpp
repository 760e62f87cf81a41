/*
 * Works out the advert areas from the window size alone, derives the UI insets from those same
 * areas, and turns UI boxes to a top-left origin. The insets feed RectTransform's canvas frame,
 * while adAreas() uses only its plain size-based scale and so does not depend on the insets it
 * helps to produce.
 */
#include "platform/ui/ScreenLayout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hs {

namespace {
constexpr float kPointScale = 1.2f;
constexpr Vec2 kReference{1280.0f, 720.0f};
}  // namespace

AdAreas adAreas(int width, int height) {
  const float s = static_cast<float>(height) / 720.0f * kPointScale;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  AdAreas a;
  a.banner = {(w - 320.0f * s) * 0.5f, 0.0f, 320.0f * s, 50.0f * s};
  const float mw = 300.0f * s, mh = 250.0f * s;
  const float beside = RectTransform::canvasScale(Vec2(w - mw, h), kReference);
  const float below = RectTransform::canvasScale(Vec2(w, h - mh), kReference);
  // At 1280 × 720 the medium rectangle is 360 × 300. Beside it the UI scale is 920 / 1280, about
  // 0.72; above it 420 / 720, about 0.58; so it goes to the left.
  a.mrecBelow = below > beside;
  a.mrec = a.mrecBelow ? PixelRect{(w - mw) * 0.5f, h - mh, mw, mh} : PixelRect{0.0f, h - mh, mw, mh};
  return a;
}

UiInsets uiInsetsFor(int width, int height, bool banner, bool mrec) {
  const AdAreas a = adAreas(width, height);
  UiInsets in;
  if (banner) in.top = a.banner.height;
  if (mrec) {
    if (a.mrecBelow)
      in.bottom = a.mrec.height;
    else
      in.left = a.mrec.width;
  }
  return in;
}

PixelRect windowRect(const RectTransform& rect) {
  // The same rectangle pointer events measure, turned to a top-left origin.
  const RectTransform::Box b = rect.windowBox();
  // In a window 720 high, a box 50 high whose lower edge is at 20 gets y = 720 - 70 = 650.
  return {b.min.x, static_cast<float>(rect.engine().screenHeight()) - (b.min.y + b.size.y), b.size.x, b.size.y};
}

}  // namespace hs
