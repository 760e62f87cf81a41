#pragma once
// The adverts the network has on screen, drawn over the game as a phone would: banners at the
// top centre, medium rectangles at the bottom left or centre (see ScreenLayout), and a full-screen advert covering it all,
// whose close control appears after a short wait (a rewarded one counts down to its reward
// first). Presses on an advert go to the advert, never to the game under it. The adverts' look
// is content: house-advert cards in content/adcards.json.

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/UiDrawList.h"
#include "platform/ads/AdTypes.h"

namespace hs {

class AdNetwork;
class Log;

struct HouseAdCard {
  std::string title;
  std::string tagline;
  std::string action;
  Vec4 background{0.1f, 0.1f, 0.1f, 1.0f};
  Vec4 accent{1.0f};
};

class AdOverlay {
public:
  // Where each advert goes on a drawable of this size (top-left origin).
  struct Layout {
    UiRectF banner;
    UiRectF mrec;
    UiRectF screen;
    UiRectF action;  // the full-screen advert's call to action
    UiRectF close;   // its close control
  };
  static Layout layout(int width, int height);

  // The cards of the file; a missing or malformed file leaves one plain card (and a log line).
  static std::vector<HouseAdCard> loadCards(const std::filesystem::path& file, Log& log);

  AdOverlay(AdNetwork& network, std::vector<HouseAdCard> cards) : network_(network), cards_(std::move(cards)) {}

  void draw(int width, int height, UiDrawList& out) const;

  // A press at this point (top-left origin): true when an advert took it. A full-screen advert
  // takes every press; its close control closes it once shown, the rest of it is a click.
  bool press(Vec2 point, int width, int height);
  // The back key: closes a full-screen advert whose close control is showing. True when an
  // advert is up (the key never reaches the game under it).
  bool back();
  bool covering() const;
  bool closable() const;
  // Whole seconds left before a rewarded advert pays; 0 once it has (or for other formats).
  int rewardCountdown() const;

private:
  const HouseAdCard& cardFor(std::uint64_t impression) const;
  void drawCard(const HouseAdCard& card, UiRectF r, float scale, bool compact, UiDrawList& out) const;

  AdNetwork& network_;
  std::vector<HouseAdCard> cards_;
};

}  // namespace hs
