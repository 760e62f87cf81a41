#pragma once
// The root of a UI tree: its reference resolution is scaled to the screen by the front-end.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Canvas : public Component {
public:
  static constexpr std::string_view kTypeName = "Canvas";
  Vec2 referenceResolution{1280.0f, 720.0f};
  int32_t sortOrder = 0;
  static void describe(Schema<Canvas>& s) {
    s.field("referenceResolution", &Canvas::referenceResolution);
    s.field("sortOrder", &Canvas::sortOrder);
  }
};

// Makes every button below it not interactable when its own flag is off.
class CanvasGroup : public Component {
public:
  static constexpr std::string_view kTypeName = "CanvasGroup";
  bool interactable = true;
  float alpha = 1.0f;
  static void describe(Schema<CanvasGroup>& s) {
    s.field("interactable", &CanvasGroup::interactable);
    s.field("alpha", &CanvasGroup::alpha);
  }
};

}  // namespace hs
