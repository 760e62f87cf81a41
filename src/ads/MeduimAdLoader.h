#pragma once
// The game's main medium rectangle at the bottom left, kept across scenes: created when the SDK
// announces itself, hidden half a second after start-up, shown and hidden on request (the
// panels' showers, the menu and the mission). A later copy removes itself before its hide runs.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class MeduimAdLoader : public Component {
public:
  static constexpr std::string_view kTypeName = "MeduimAdLoader";
  static constexpr float kHideDelay = 0.5f;

  static Ref<MeduimAdLoader> instance;

  static void describe(Schema<MeduimAdLoader>& s);

  void start() override;

  // Both act on the main medium rectangle, whichever loader they are called on.
  void ShowMrec();
  void HideMrec();

private:
  void initializeMRecAds();
};

}  // namespace hs
