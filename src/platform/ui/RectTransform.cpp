/*
 * Turns anchors, pivots and scales into rectangles. canvasBox() resolves the layout by recursing
 * up to the canvas, drawnBox() adds the local scales, and windowBox() converts the result to
 * pixels. Canvas units and pixels are tied together by canvasScale(), measured on the screen less
 * its insets. No result is cached, so each call walks the parents again and follows the current
 * screen size.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hs {

namespace {
// The floor of one pixel keeps the size positive even when the insets take up the whole screen.
Vec2 safeSize(const Engine& e) {
  const UiInsets& in = e.uiInsets();
  return {std::max(1.0f, static_cast<float>(e.screenWidth()) - in.left - in.right),
          std::max(1.0f, static_cast<float>(e.screenHeight()) - in.top - in.bottom)};
}
}  // namespace

float RectTransform::canvasScale(const Engine& engine, Vec2 reference) {
  return canvasScale(safeSize(engine), reference);
}

RectTransform::Box RectTransform::canvasFrame(const Engine& engine, Vec2 reference) {
  const float scale = canvasScale(engine, reference);
  Box b;
  b.min = Vec2(engine.uiInsets().left, engine.uiInsets().bottom) / scale;
  b.size = safeSize(engine) / scale;
  return b;
}

float RectTransform::canvasScale(Vec2 screen, Vec2 reference) {
  // Falling back to 1 avoids a division by zero here, and a zero or negative divisor in
  // canvasSize().
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // With a 1280 × 720 reference, a 1600 × 720 screen gives min(1.25, 1) = 1, so the canvas becomes
  // 1600 units wide.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 RectTransform::canvasSize(Vec2 screen, Vec2 reference) { return screen / canvasScale(screen, reference); }

RectTransform::Box RectTransform::canvasBox() const {
  GameObject* parent = gameObject().parent();
  Box outer;
  // An object with a canvas takes the whole frame whatever its own anchors say, which ends the
  // recursion.
  if (auto* canvas = gameObject().getComponent<Canvas>()) return canvasFrame(engine(), canvas->referenceResolution);
  if (parent) {
    if (auto* rt = parent->getComponent<RectTransform>()) {
      outer = rt->canvasBox();
    } else if (auto* canvas = parent->getComponent<Canvas>()) {
      outer = canvasFrame(engine(), canvas->referenceResolution);
    }
  }
  // With the default fields in a 1280 × 720 parent at the origin, lo and hi are both (640, 360),
  // so the box is 100 × 100 with its corner at (590, 310).
  Vec2 lo = outer.min + outer.size * anchorMin;
  Vec2 hi = outer.min + outer.size * anchorMax;
  Box box;
  box.size = (hi - lo) + sizeDelta;
  Vec2 anchorPoint = lo + (hi - lo) * pivot;
  box.min = anchorPoint + anchoredPosition - box.size * pivot;
  return box;
}

namespace {
void scaleAbout(RectTransform::Box& b, Vec2 point, Vec2 scale) {
  b.min = point + (b.min - point) * scale;
  b.size *= scale;
  // A negative scale mirrors the box; moving the corner by the negative size lets the size turn
  // positive again over the same area.
  if (b.size.x < 0) b.min.x += b.size.x, b.size.x = -b.size.x;
  if (b.size.y < 0) b.min.y += b.size.y, b.size.y = -b.size.y;
}
}  // namespace

RectTransform::Box RectTransform::drawnBox() const {
  Box b = canvasBox();
  const RectTransform* at = this;
  while (at) {
    Vec2 scale(at->transform().localScale());
    if (scale != Vec2(1.0f)) {
      // The layout box gives the right pivot point because scales are applied from the inside out:
      // those of the enclosing rectangles have not touched b yet.
      Box own = at->canvasBox();
      scaleAbout(b, own.min + own.size * at->pivot, scale);
    }
    GameObject* parent = at->gameObject().parent();
    at = parent ? parent->getComponent<RectTransform>() : nullptr;
  }
  return b;
}

Vec2 RectTransform::drawnScale() const {
  Vec2 scale(1.0f);
  for (const RectTransform* at = this; at;) {
    scale *= Vec2(at->transform().localScale());
    GameObject* parent = at->gameObject().parent();
    at = parent ? parent->getComponent<RectTransform>() : nullptr;
  }
  return scale;
}

// Screen pixels per canvas unit, from the canvas above.
float RectTransform::pixelsPerUnit() const {
  Vec2 reference{1280.0f, 720.0f};
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* canvas = o->getComponent<Canvas>()) {
      reference = canvas->referenceResolution;
      break;
    }
  }
  return canvasScale(engine(), reference);
}

RectTransform::Box RectTransform::windowBox() const {
  Box b = drawnBox();
  float scale = pixelsPerUnit();
  return {b.min * scale, b.size * scale};
}

Vec2 RectTransform::screenPointToLocal(Vec2 screen) const {
  Vec2 point = screen / pixelsPerUnit();
  // This is the layout box, so local scales do not shift the pivot point or stretch the result.
  Box box = canvasBox();
  Vec2 pivotPoint = box.min + box.size * pivot;
  return point - pivotPoint;
}

}  // namespace hs
