#pragma once
// Marks a control that only developers should meet (the advert test screen's button): it hides
// itself when it wakes unless the game runs in developer mode.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Schema.h"

namespace hs {

class DeveloperOnly : public Component {
public:
  static constexpr std::string_view kTypeName = "DeveloperOnly";
  static void describe(Schema<DeveloperOnly>&) {}
  void awake() override {
    if (!engine().developerMode()) gameObject().setActive(false);
  }
};

}  // namespace hs
