#pragma once
// Takes the minimap off the screen while one of the panels shows (the end of a mission or a
// race), so the panels' cards never run into it; it comes back when they close.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Schema.h"
#include "platform/world/MiniMap.h"

namespace hs {

class MiniMapHider : public Component {
public:
  static constexpr std::string_view kTypeName = "MiniMapHider";
  std::vector<Ref<GameObject>> panels;

  static void describe(Schema<MiniMapHider>& s) { s.field("panels", &MiniMapHider::panels); }

  void lateUpdate() override {
    bool covered = false;
    for (const Ref<GameObject>& p : panels) covered = covered || (p && p->activeInHierarchy());
    if (auto* map = gameObject().getComponent<MiniMapController>()) map->setEnabled(!covered);
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(!covered);
  }
};

}  // namespace hs
