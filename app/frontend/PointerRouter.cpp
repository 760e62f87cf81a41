#include "PointerRouter.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace hs {

namespace {

bool takesPointers(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->enabled() && (c->type().hooks & kHookPointer)) return true;
  return false;
}

// An element that catches pointers: a visible image or a pointer-taking component, unless its
// hit area is switched off.
bool catches(const GameObject& o) {
  if (auto* col = o.getComponent<Collider2D>(); col && !col->enabled()) return false;
  if (takesPointers(o)) return true;
  auto* img = o.getComponent<Image>();
  return img && img->enabled() && img->color.a > 0.01f;
}

void collect(GameObject& o, std::vector<GameObject*>& order) {
  if (!o.activeInHierarchy()) return;
  if (o.getComponent<RectTransform>()) order.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), order);
}

void send(GameObject& target, const PointerEvent& e, void (Component::*hook)(const PointerEvent&)) {
  std::vector<Ref<Component>> comps;
  for (const auto& c : target.components()) comps.emplace_back(c.get());
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && c->enabled()) (c->*hook)(e);
}

}  // namespace

bool PointerRouter::pressBack(Engine& engine) {
  Button* last = nullptr;
  engine.forEachActive([&](GameObject& o) {
    if (!o.compareTag("Back")) return;
    if (auto* b = o.getComponent<Button>(); b && b->canPress()) last = b;
  });
  return last && last->press();
}

GameObject* PointerRouter::hitTest(Vec2 screen) const {
  // Canvases by sort order, each drawn in tree order: the last element drawn is on top.
  std::vector<Canvas*> canvases = engine_.findObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<GameObject*> order;
  for (Canvas* c : canvases) collect(c->gameObject(), order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    if (!catches(*o)) continue;
    auto* rt = o->getComponent<RectTransform>();
    // Hit where it is drawn: scaled elements (a pulsing button) take presses where they show.
    Vec2 local = rt->screenPointToLocal(screen);
    RectTransform::Box layout = rt->canvasBox();
    RectTransform::Box drawn = rt->drawnBox();
    Vec2 point = layout.min + layout.size * rt->pivot + local;
    if (point.x < drawn.min.x || point.y < drawn.min.y || point.x > drawn.min.x + drawn.size.x ||
        point.y > drawn.min.y + drawn.size.y)
      continue;
    // The element itself, or the nearest parent that takes pointers (a label on a button).
    for (GameObject* p = o; p; p = p->parent())
      if (takesPointers(*p)) return p;
    return nullptr;  // a panel that only blocks
  }
  return nullptr;
}

void PointerRouter::down(int pointerId, int button, Vec2 screen) {
  GameObject* target = hitTest(screen);
  Press press{Ref<GameObject>(target), screen, screen, button};
  presses_[pointerId] = press;
  if (!target) return;
  PointerEvent e{screen, screen, Vec2(0.0f), pointerId, button};
  send(*target, e, &Component::onPointerDown);
}

void PointerRouter::move(int pointerId, Vec2 screen) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press& p = it->second;
  GameObject* target = p.target.get();
  PointerEvent e{screen, p.pressPosition, screen - p.last, pointerId, p.button};
  p.last = screen;
  if (target) send(*target, e, &Component::onDrag);
}

void PointerRouter::up(int pointerId, int button, Vec2 screen) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press p = it->second;
  presses_.erase(it);
  GameObject* target = p.target.get();
  if (!target) return;
  PointerEvent e{screen, p.pressPosition, screen - p.last, pointerId, button};
  send(*target, e, &Component::onPointerUp);
  // Buttons press on release inside them.
  if (p.target && hitTest(screen) == target) send(*target, e, &Component::onPointerClick);
}

}  // namespace hs
