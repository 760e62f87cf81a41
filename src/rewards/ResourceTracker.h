#pragma once
// A tally of what the wheel paid out, one label per prize kind (index 0 coins, 1 gems). Shown
// only; nothing is stored.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/ui/Text.h"
#include "rewards/WheelItem.h"

namespace hs {

class ResourceTracker : public Component {
public:
  static constexpr std::string_view kTypeName = "ResourceTracker";
  std::vector<Ref<Text>> textMeshes;

  static void describe(Schema<ResourceTracker>& s) {
    s.field("textMeshes", &ResourceTracker::textMeshes);
    s.op("AddWinningItemOf", &ResourceTracker::AddWinningItemOf);
  }

  void AddResources(const WheelItem& item);
  // For the scene's wiring: adds the last prize drawn by the wheel on that object.
  void AddWinningItemOf(GameObject* wheelManager);
};

}  // namespace hs
