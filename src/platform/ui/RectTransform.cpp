#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hs {

RectTransform::Box RectTransform::canvasBox() const {
  GameObject* parent = gameObject().parent();
  Box outer;
  if (auto* canvas = gameObject().getComponent<Canvas>()) {
    outer.size = canvas->referenceResolution;
    return outer;
  }
  if (parent) {
    if (auto* rt = parent->getComponent<RectTransform>()) {
      outer = rt->canvasBox();
    } else if (auto* canvas = parent->getComponent<Canvas>()) {
      outer.size = canvas->referenceResolution;
    }
  }
  Vec2 lo = outer.min + outer.size * anchorMin;
  Vec2 hi = outer.min + outer.size * anchorMax;
  Box box;
  box.size = (hi - lo) + sizeDelta;
  Vec2 anchorPoint = lo + (hi - lo) * pivot;
  box.min = anchorPoint + anchoredPosition - box.size * pivot;
  return box;
}

}  // namespace hs
