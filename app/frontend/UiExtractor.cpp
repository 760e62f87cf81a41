#include "UiExtractor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/MiniMap.h"
#include "platform/world/ParticleSystem.h"

namespace hs {

namespace {

// Turned elements (a prize wheel and its segments): every object turns its subtree about its
// own pivot. The turns met on the way down add up to one turn of the layout, kept as
// p -> rotate(angle) * p + offset in pixels (angle clockwise on screen).
struct Turn {
  float angle = 0.0f;
  Vec2 offset{0.0f};
  Vec2 apply(Vec2 p) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vec2(c * p.x - s * p.y, s * p.x + c * p.y) + offset;
  }
  // This turn followed by one of `by` about `pivot`, both in layout pixels.
  Turn then(float by, Vec2 pivot) const {
    const float c = std::cos(by), s = std::sin(by);
    const Vec2 turnedPivot(c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y);
    Turn t;
    t.angle = angle + by;
    t.offset = apply(pivot - turnedPivot);
    return t;
  }
  bool none() const { return angle == 0.0f && offset == Vec2(0.0f); }
};

struct Context {
  float scale = 1.0f;
  float height = 720.0f;
  // The canvas's own rectangle (the window less the advert areas) and the whole window: a
  // picture that fills the one fills the other, so a dim or a backdrop reaches the window's edges.
  UiRectF frame;
  UiRectF window;
  UiDrawList* out = nullptr;
  Turn turn;
};

// Where a rect drawn upright lands under the turn: the same size about its turned centre.
UiRectF turned(const UiRectF& r, const Turn& t) {
  if (t.none()) return r;
  const Vec2 centre = t.apply(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
  return {centre.x - r.width * 0.5f, centre.y - r.height * 0.5f, r.width, r.height};
}

UiRectF toPixels(const RectTransform::Box& box, const Context& ctx) {
  return {box.min.x * ctx.scale, ctx.height - (box.min.y + box.size.y) * ctx.scale, box.size.x * ctx.scale,
          box.size.y * ctx.scale};
}

float groupAlpha(const GameObject& o) {
  float a = 1.0f;
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
  return a;
}

void drawMiniMap(const MiniMapController& map, const UiRectF& r, float alpha, const Context& ctx) {
  Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  float radius = std::min(r.width, r.height) * 0.5f;
  ctx.out->add(UiCircle{centre, radius, Vec4(0.1f, 0.14f, 0.12f, 0.85f * alpha), true, 1.0f});
  ctx.out->add(UiCircle{centre, radius, Vec4(0.95f, 0.9f, 0.75f, alpha), false, 3.0f * ctx.scale});
  // Map units → pixels: the map rectangle's own size against the controller's map size.
  Vec2 unit{r.width / std::max(1.0f, map.mapSize.x), r.height / std::max(1.0f, map.mapSize.y)};
  for (const MapIcon& icon : map.icons()) {
    if (!icon.visible) continue;
    Vec2 p{centre.x + icon.mapPosition.x * unit.x, centre.y - icon.mapPosition.y * unit.y};
    Vec4 colour = icon.entity.icon ? icon.entity.icon->colour : Vec4(0.95f, 0.3f, 0.3f, 1.0f);
    colour.a *= alpha;
    float size = std::max(3.0f, icon.entity.size.x * 0.25f * unit.x);
    // The map is drawn round: an icon held at the square border is held at the round one.
    Vec2 offset = p - centre;
    float edge = radius - size;
    if (glm::length(offset) > edge) {
      if (!icon.clamped) continue;
      p = centre + glm::normalize(offset) * edge;
    }
    ctx.out->add(UiCircle{p, size, colour, true, 1.0f});
  }
  // The centre is the bull: a small arrow pointing up the map.
  Vec4 bull{1.0f, 0.85f, 0.2f, alpha};
  float s = 7.0f * ctx.scale;
  ctx.out->add(UiLine{{centre.x, centre.y - s * 1.4f}, {centre.x - s, centre.y + s}, bull, 3.0f * ctx.scale});
  ctx.out->add(UiLine{{centre.x, centre.y - s * 1.4f}, {centre.x + s, centre.y + s}, bull, 3.0f * ctx.scale});
}

// A burst on a UI element (a reward's sparkle): dots fly out from the element's centre to its
// edge and beyond, shrinking and fading, in fixed directions so frames are reproducible.
void drawBurst(const ParticleSystem& burst, const UiRectF& r, float alpha, const Context& ctx) {
  const float t = burst.duration > 0.0f ? std::clamp(burst.age() / burst.duration, 0.0f, 1.0f) : 1.0f;
  const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const float reach = 0.5f * std::max(r.width, r.height) * (0.2f + 1.1f * t);
  Vec4 colour = burst.color;
  colour.a *= alpha * (1.0f - t * t);
  for (int i = 0; i < burst.count; ++i) {
    const float a = static_cast<float>(i) * 2.39996323f;  // golden angle
    const float spread = 0.55f + 0.45f * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * reach * spread;
    ctx.out->add(UiCircle{at, std::max(1.0f, (7.0f * (1.0f - t) + 2.0f) * ctx.scale), colour});
  }
}

void drawObject(const GameObject& o, const Context& parentCtx) {
  if (!o.activeInHierarchy()) return;
  Context ctx = parentCtx;
  if (auto* rt = o.getComponent<RectTransform>()) {
    UiRectF upright = toPixels(rt->drawnBox(), ctx);
    // A positive turn about z is counterclockwise as the player sees it.
    const float degrees = o.transform().localEulerAngles().z;
    if (std::abs(std::remainder(degrees, 360.0f)) > 1e-4f) {
      const Vec2 pivot(upright.x + upright.width * rt->pivot.x, upright.y + upright.height * (1.0f - rt->pivot.y));
      ctx.turn = ctx.turn.then(-glm::radians(degrees), pivot);
    }
    const auto same = [](const UiRectF& a, const UiRectF& b) {
      return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
             std::abs(a.height - b.height) < 0.5f;
    };
    const UiRectF r = ctx.turn.none() && same(upright, ctx.frame) ? ctx.window : turned(upright, ctx.turn);
    const float angle = ctx.turn.angle;
    const float drawnScale = std::abs(rt->drawnScale().y);
    float alpha = groupAlpha(o);
    const Button* button = o.getComponent<Button>();
    if (auto* img = o.getComponent<Image>(); img && img->enabled()) {
      Vec4 c = img->color;
      if (button && button->pressedLook()) c = Vec4(Vec3(c) * 0.8f, c.a);
      if (button && !button->canPress()) c = Vec4(glm::mix(Vec3(c), Vec3(0.5f), 0.5f), c.a * 0.7f);
      c.a *= alpha;
      if (img->sprite && img->sprite->file.empty() && img->color == Vec4(1.0f)) c = Vec4(Vec3(img->sprite->colour), c.a);
      if (img->sprite && img->sprite->picture) {
        // A picture made at run time: drawn from its pixels, the sprite's part of them.
        const Sprite& sprite = *img->sprite;
        UiImage im;
        im.rect = r;
        im.tint = c;
        im.picture = ctx.out->keep(sprite.picture);
        const Vec2 size{static_cast<float>(sprite.picture->width), static_cast<float>(sprite.picture->height)};
        im.uvMin = Vec2(sprite.rect.x, sprite.rect.y) / size;
        im.uvMax = Vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / size;
        if (c.a > 0.0f) ctx.out->add(im);
      } else if (img->fillMethod == Image::kSimple || img->fillAmount() >= 1.0f) {
        if (c.a > 0.0f) ctx.out->add(UiFilledRect{r, c, img->cornerRadius * ctx.scale * drawnScale, angle});
      } else {
        UiImage im;
        im.rect = r;
        im.tint = c;
        im.fillAmount = img->fillAmount();
        im.angle = angle;
        im.fillMethod = img->fillMethod == Image::kVertical ? UiFillMethod::Vertical
                        : img->fillMethod == Image::kRadial ? UiFillMethod::Radial360
                                                            : UiFillMethod::Horizontal;
        im.fillOrigin = img->fillMethod == Image::kVertical ? UiFillOrigin::Bottom
                        : img->fillMethod == Image::kRadial ? UiFillOrigin::Top
                                                            : UiFillOrigin::Left;
        ctx.out->add(im);
      }
    }
    if (auto* map = o.getComponent<MiniMapController>(); map && map->enabled()) drawMiniMap(*map, r, alpha, ctx);
    if (auto* burst = o.getComponent<ParticleSystem>(); burst && burst->enabled() && burst->isPlaying())
      drawBurst(*burst, r, alpha, ctx);
    if (auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty()) {
      UiText t;
      t.rect = r;
      t.text = text->text;
      t.pixelSize = static_cast<float>(text->fontSize) * ctx.scale * drawnScale;
      t.colour = Vec4(Vec3(text->color), text->color.a * alpha);
      t.hAlign = text->alignment == 0 ? UiHAlign::Left : text->alignment == 2 ? UiHAlign::Right : UiHAlign::Centre;
      t.vAlign = UiVAlign::Middle;
      t.bold = text->bold;
      t.wrap = true;
      t.effect = UiTextEffect::Shadow;
      t.effectColour = Vec4(0.0f, 0.0f, 0.0f, 0.45f * alpha);
      t.effectDistance = Vec2(std::max(1.0f, 2.0f * ctx.scale));
      t.angle = angle;
      ctx.out->add(t);
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) drawObject(*o.child(i), ctx);
}

}  // namespace

void extractUi(const Engine& engine, const UiExtractOptions& options, UiDrawList& out) {
  out.clear();
  std::vector<Canvas*> canvases = engine.findObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  Vec2 screen{static_cast<float>(options.width), static_cast<float>(options.height)};
  for (const Canvas* canvas : canvases) {
    if (!canvas->enabled()) continue;
    Context ctx;
    ctx.scale = RectTransform::canvasScale(engine, canvas->referenceResolution);
    ctx.height = screen.y;
    ctx.out = &out;
    ctx.frame = toPixels(RectTransform::canvasFrame(engine, canvas->referenceResolution), ctx);
    ctx.window = {0.0f, 0.0f, screen.x, screen.y};
    drawObject(canvas->gameObject(), ctx);
  }
}

}  // namespace hs
