#pragma once
// The splash scene's holder of the ad controller; it asks for no advert of its own.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class adsSplash : public Component {
public:
  static constexpr std::string_view kTypeName = "adsSplash";
  Ref<Component> GAPlugin;
  static void describe(Schema<adsSplash>& s) { s.field("GAPlugin", &adsSplash::GAPlugin); }
};

}  // namespace hs
