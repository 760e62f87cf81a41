/*
 * Rebuilds a UI tree object by object: each call creates one object under the given parent, copies
 * its transform and visual components field by field, then recurses into the children with the new
 * object as their parent. A field added to RectTransform, Image or Text has to be added here as
 * well, or copies will show its default.
 */
#include "platform/ui/UiCopy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hs {

// The parent must lie outside the source tree: childCount() is read again on each pass, so a copy
// placed among the source's children would be copied in turn.
GameObject* copyUiTree(Engine& engine, const GameObject& source, GameObject* parent) {
  GameObject* copy = engine.createObject(source.name(), parent);
  copy->setTag(source.tag());
  copy->transform().setLocalPosition(source.transform().localPosition());
  copy->transform().setLocalRotation(source.transform().localRotation());
  copy->transform().setLocalScale(source.transform().localScale());
  if (auto* from = source.getComponent<RectTransform>()) {
    auto* to = copy->addComponent<RectTransform>();
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->pivot = from->pivot;
    to->sizeDelta = from->sizeDelta;
    to->anchoredPosition = from->anchoredPosition;
  }
  if (auto* from = source.getComponent<Image>()) {
    auto* to = copy->addComponent<Image>();
    to->sprite = from->sprite;
    to->color = from->color;
    to->fillMethod = from->fillMethod;
    to->cornerRadius = from->cornerRadius;
    // The stored amount is private, so it goes through the accessors and arrives clamped to 0 to
    // 1.
    to->setFillAmount(from->fillAmount());
    to->setEnabled(from->enabled());
  }
  if (auto* from = source.getComponent<Text>()) {
    auto* to = copy->addComponent<Text>();
    to->text = from->text;
    to->fontSize = from->fontSize;
    to->color = from->color;
    to->alignment = from->alignment;
    to->bold = from->bold;
    to->setEnabled(from->enabled());
  }
  for (std::size_t i = 0; i < source.childCount(); ++i) copyUiTree(engine, *source.child(i), copy);
  // The object's own flag is copied, not whether its parents are active, and only after its
  // components and children are in place.
  copy->setActive(source.activeSelf());
  return copy;
}

}  // namespace hs
