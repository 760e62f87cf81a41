#pragma once
// An event list wired in the scene; the game's code never raises it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class MComparer : public Component {
public:
  static constexpr std::string_view kTypeName = "MComparer";
  std::vector<OpBinding> React;
  static void describe(Schema<MComparer>& s) { s.field("React", &MComparer::React); }
};

}  // namespace hs
