#pragma once
// Put on a panel: while the panel is open the main medium rectangle shows and the main banner
// hides; closing the panel swaps them back. Without a loader alive it does nothing at all.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class MeduimAdShower : public Component {
public:
  static constexpr std::string_view kTypeName = "MeduimAdShower";
  static void describe(Schema<MeduimAdShower>&) {}

  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
