#pragma once
// Under the gift's button on the menu: how long until the free gift is ready ("Ready in 19:59:58"),
// once a second. Once the wait is over the line goes; the gift itself shows as ready the next
// time the menu loads, as it always has.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class RANDOMREWARD;
class Text;

class GiftCountdown : public Component {
public:
  static constexpr std::string_view kTypeName = "GiftCountdown";

  Ref<RANDOMREWARD> gift;
  Ref<Text> countdownText;

  static void describe(Schema<GiftCountdown>& s);

  void onEnable() override;
  void update() override;

  // "Ready in H:MM:SS" for a wait of this many seconds (rounded up: it never reads 0:00:00 early).
  static std::string textFor(double secondsLeft);

private:
  void refresh();
  float untilRefresh_ = 0.0f;
};

}  // namespace hs
