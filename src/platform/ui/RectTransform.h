#pragma once
// Layout of a UI element inside its parent rectangle: anchors, pivot, size and position, in
// canvas units (the canvas's reference resolution).

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RectTransform : public Component {
public:
  static constexpr std::string_view kTypeName = "RectTransform";
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 anchoredPosition{0.0f, 0.0f};

  static void describe(Schema<RectTransform>& s) {
    s.field("anchorMin", &RectTransform::anchorMin);
    s.field("anchorMax", &RectTransform::anchorMax);
    s.field("pivot", &RectTransform::pivot);
    s.field("sizeDelta", &RectTransform::sizeDelta);
    s.field("anchoredPosition", &RectTransform::anchoredPosition);
  }

  // The rectangle in canvas units, lower-left corner and size, walking up the parents; the
  // canvas root spans its reference resolution.
  struct Box {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
  };
  Box canvasBox() const;
  Vec2 size() const { return canvasBox().size; }
  // The rectangle as drawn: the layout box with this object's local scale and every enclosing
  // rectangle's applied, each about its own pivot (a button that pulses grows from its centre).
  Box drawnBox() const;
  // The product of the local scales from the canvas down to this object (x and y).
  Vec2 drawnScale() const;
  // The rectangle as drawn, in window pixels with the origin at the bottom left, as pointer
  // events measure them.
  Box windowBox() const;

  // A screen point (pixels, origin bottom-left) in this rectangle's local space, measured from
  // its pivot. Works for points outside the rectangle too.
  Vec2 screenPointToLocal(Vec2 screen) const;

  // How the canvas maps to the screen: the whole reference resolution always fits, so a wider or
  // taller window shows more canvas instead of stretching it.
  static float canvasScale(Vec2 screen, Vec2 reference);
  static Vec2 canvasSize(Vec2 screen, Vec2 reference);
  // The same for the engine's screen less its UI insets: the scale from canvas units to pixels,
  // and the canvas root's box (its lower-left corner clear of the insets).
  static float canvasScale(const Engine& engine, Vec2 reference);
  static Box canvasFrame(const Engine& engine, Vec2 reference);

private:
  float pixelsPerUnit() const;
};

}  // namespace hs
