/*
 * Turns the network's current adverts into draw commands and turns presses and the back key into
 * clicks or closes. The network holds the state of the adverts; the overlay keeps just the cards
 * and asks the network again on each call. draw() and press() both take their boxes from layout(),
 * so they must be given the same width and height for presses to land on what is shown. The
 * impression number picks the card, which keeps an advert's look steady from frame to frame.
 */
#include "AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetwork.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLayout.h"

namespace hs {

namespace {

// Phone sizes in points: a 320 × 50 banner and a 300 × 250 medium rectangle, on a screen whose
// height counts as 720 points scaled up a little, so the boxes read as they do on a phone.
constexpr float kPointScale = 1.2f;

// Depends on the height alone: 720 gives 1.2 and 1080 gives 1.8, whatever the width.
float scaleFor(int height) { return static_cast<float>(height) / 720.0f * kPointScale; }

bool inside(const UiRectF& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Takes exactly four numbers, whole or fractional, and does not clamp them. Anything else gives
// the fallback.
Vec4 colourOf(const nlohmann::json& j, Vec4 fallback) {
  if (!j.is_array() || j.size() != 4) return fallback;
  for (const auto& c : j)
    if (!c.is_number()) return fallback;
  return Vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}

UiText text(UiRectF r, std::string s, float size, Vec4 colour, UiHAlign h = UiHAlign::Centre) {
  UiText t;
  t.rect = r;
  t.text = std::move(s);
  t.pixelSize = size;
  t.colour = colour;
  t.hAlign = h;
  t.vAlign = UiVAlign::Middle;
  // Card text comes from a content file, so tags in it are drawn as written.
  t.richText = false;
  t.wrap = true;
  return t;
}

}  // namespace

// At 1280x720 the scale is 1.2, so the action button is 360 wide at x = 460 and y = 489.6, and the
// close control is a 57.6 square at x = 1203.2.
AdOverlay::Layout AdOverlay::layout(int width, int height) {
  float s = scaleFor(height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  Layout l;
  const AdAreas areas = adAreas(width, height);
  l.banner = {areas.banner.x, areas.banner.y, areas.banner.width, areas.banner.height};
  l.mrec = {areas.mrec.x, areas.mrec.y, areas.mrec.width, areas.mrec.height};
  l.screen = {0.0f, 0.0f, w, h};
  l.action = {(w - 300.0f * s) * 0.5f, h * 0.68f, 300.0f * s, 56.0f * s};
  l.close = {w - 64.0f * s, 16.0f * s, 48.0f * s, 48.0f * s};
  return l;
}

std::vector<HouseAdCard> AdOverlay::loadCards(const std::filesystem::path& file, Log& log) {
  std::vector<HouseAdCard> cards;
  std::ifstream in(file);
  // The false turns exceptions off: text that cannot be parsed gives a discarded value, which the
  // next line tests for.
  nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
  if (in && !all.is_discarded() && all.is_object() && all.contains("cards") && all["cards"].is_array()) {
    for (const auto& c : all["cards"]) {
      // The title is the one field a card must have; the others fall back to defaults when absent.
      if (!c.is_object() || !c.contains("title") || !c["title"].is_string()) continue;
      HouseAdCard card;
      card.title = c["title"].get<std::string>();
      card.tagline = c.value("tagline", std::string());
      card.action = c.value("action", std::string("OPEN"));
      card.background = colourOf(c.value("background", nlohmann::json()), card.background);
      card.accent = colourOf(c.value("accent", nlohmann::json()), card.accent);
      cards.push_back(std::move(card));
    }
  }
  if (cards.empty()) {
    log.warning("Advert cards: " + file.string() + " has no cards; adverts are drawn plain");
    // Keeps the list from being empty, which cardFor() depends on.
    cards.push_back(HouseAdCard{"ADVERTISEMENT", "", "OPEN"});
  }
  return cards;
}

// Cards take turns: with three cards, impression 5 shows index 2. An empty list would mean a
// remainder by zero, so the constructor must be given at least one card.
const HouseAdCard& AdOverlay::cardFor(std::uint64_t impression) const { return cards_[impression % cards_.size()]; }

bool AdOverlay::covering() const { return network_.fullScreen() != nullptr; }

bool AdOverlay::closable() const {
  const AdNetwork::FullScreen* f = network_.fullScreen();
  // The small slack lets a sum of frame times that falls a rounding error short of closableAt
  // still count.
  return f && f->seconds + 1e-9 >= f->closableAt;
}

int AdOverlay::rewardCountdown() const {
  const AdNetwork::FullScreen* f = network_.fullScreen();
  if (!f || f->format != AdFormat::Rewarded || f->rewarded) return 0;
  // Rounds up, so 1.8 seconds left reads 2, while the slack keeps 3.0000000001 from reading 4. The
  // floor of 1 covers the moment when the time is up but rewarded is not yet set, since 0 means no
  // countdown.
  return std::max(1, static_cast<int>(std::ceil(f->rewardAt - f->seconds - 1e-9)));
}

// Commands are painted in the order added, so the background goes first and text last. The clip
// pushed here holds long text inside the card and must be popped before returning, or it would cut
// what is drawn next.
void AdOverlay::drawCard(const HouseAdCard& card, UiRectF r, float s, bool compact, UiDrawList& out) const {
  out.add(UiFilledRect{r, card.background, compact ? 4.0f * s : 0.0f});
  out.add(UiFilledRect{{r.x, r.y, r.width, 3.0f * s}, card.accent, 0.0f});
  out.add(UiPushClip{r});
  // The cut-off is 120 pixels on a screen 720 high. Anything taller takes the stacked layout
  // below.
  if (compact && r.height < 100.0f * s) {  // a banner: one line and a small button
    out.add(text({r.x + 22 * s, r.y, r.width * 0.6f, r.height}, card.title, 16 * s, card.accent, UiHAlign::Left));
    UiRectF b{r.x + r.width * 0.68f, r.y + 10 * s, r.width * 0.3f, r.height - 20 * s};
    out.add(UiFilledRect{b, card.accent, 6 * s});
    out.add(text(b, card.action, 11 * s, card.background));
  } else {
    float big = compact ? 26 * s : 64 * s;
    if (!compact) {  // the house style: two soft rings of the accent behind the title
      Vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.27f);
      Vec4 soft = card.accent;
      soft.a = 0.12f;
      out.add(UiCircle{c, r.height * 0.22f, soft, true, 1.0f});
      soft.a = 0.25f;
      out.add(UiCircle{c, r.height * 0.3f, soft, false, 3.0f * s});
    }
    out.add(text({r.x + 12 * s, r.y + r.height * 0.12f, r.width - 24 * s, r.height * 0.3f}, card.title, big, card.accent));
    out.add(text({r.x + 12 * s, r.y + r.height * 0.44f, r.width - 24 * s, r.height * 0.2f}, card.tagline,
                 big * 0.42f, Vec4(1.0f, 1.0f, 1.0f, 0.9f)));
    // A full-screen card gets no button here: draw() adds it at l.action, the same box press()
    // tests.
    if (compact) {
      UiRectF b{r.x + r.width * 0.2f, r.y + r.height * 0.72f, r.width * 0.6f, 40 * s};
      out.add(UiFilledRect{b, card.accent, 8 * s});
      out.add(text(b, card.action, 16 * s, card.background));
    }
  }
  // The network's small mark, as every advert carries.
  out.add(text({r.x + 3 * s, r.y + 4 * s, 18 * s, 12 * s}, "Ad", 9 * s, Vec4(1.0f, 1.0f, 1.0f, 0.6f)));
  out.add(UiPopClip{});
}

void AdOverlay::draw(int width, int height, UiDrawList& out) const {
  Layout l = layout(width, height);
  float s = scaleFor(height);
  // Views are painted in list order and the full-screen advert after them, so it covers them.
  for (const AdNetwork::Unit* u : network_.visibleViews())
    drawCard(cardFor(u->impression), u->format == AdFormat::Banner ? l.banner : l.mrec, s, true, out);

  const AdNetwork::FullScreen* f = network_.fullScreen();
  if (!f) return;
  const HouseAdCard& card = cardFor(f->impression);
  drawCard(card, l.screen, s, false, out);
  out.add(UiFilledRect{l.action, card.accent, 14 * s});
  out.add(text(l.action, card.action, 26 * s, card.background));
  if (int left = rewardCountdown(); left > 0) {
    // The pill ends 40 * s past the left edge of the close control, so it runs into that control's
    // place. The control is drawn later and lies on top if both show.
    UiRectF r{l.close.x - 260 * s, l.close.y, 300 * s, l.close.height};
    out.add(UiFilledRect{r, Vec4(0.0f, 0.0f, 0.0f, 0.55f), l.close.height * 0.5f});
    out.add(text(r, "Reward in " + std::to_string(left) + " s", 20 * s, Vec4(1.0f)));
  } else if (f->format == AdFormat::Rewarded) {
    UiRectF r{l.close.x - 230 * s, l.close.y, 210 * s, l.close.height};
    out.add(text(r, "Reward granted", 20 * s, card.accent, UiHAlign::Right));
  }
  if (closable()) {
    Vec2 c(l.close.x + l.close.width * 0.5f, l.close.y + l.close.height * 0.5f);
    float r = l.close.width * 0.5f;
    out.add(UiCircle{c, r, Vec4(0.0f, 0.0f, 0.0f, 0.6f), true, 1.0f});
    out.add(UiCircle{c, r, Vec4(1.0f, 1.0f, 1.0f, 0.8f), false, 2.0f * s});
    float a = r * 0.42f;
    out.add(UiLine{c + Vec2(-a, -a), c + Vec2(a, a), Vec4(1.0f), 3.0f * s});
    out.add(UiLine{c + Vec2(-a, a), c + Vec2(a, -a), Vec4(1.0f), 3.0f * s});
  }
}

bool AdOverlay::press(Vec2 point, int width, int height) {
  Layout l = layout(width, height);
  if (const AdNetwork::FullScreen* f = network_.fullScreen()) {
    // Tested before the action button. Until closable() holds, a press here does nothing, and the
    // same goes for any press outside both boxes, yet all of them are taken so that none reaches
    // the game.
    if (closable() && inside(l.close, point)) {
      network_.closeFullScreen();
    } else if (inside(l.action, point)) {
      network_.click(f->adUnitId, f->format);
    }
    return true;
  }
  // Views drawn later lie on top: the last one under the press takes it.
  const AdNetwork::Unit* hit = nullptr;
  for (const AdNetwork::Unit* u : network_.visibleViews())
    if (inside(u->format == AdFormat::Banner ? l.banner : l.mrec, point)) hit = u;
  // No advert was hit, so the caller may pass the press on to the game.
  if (!hit) return false;
  network_.click(hit->id, hit->format);
  return true;
}

bool AdOverlay::back() {
  if (!covering()) return false;
  // Before the close control shows, the key is swallowed without closing anything.
  if (closable()) network_.closeFullScreen();
  return true;
}

}  // namespace hs
