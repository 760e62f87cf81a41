#pragma once
// A banner marker some scenes carry; it holds nothing and does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class smartbannerScript : public Component {
public:
  static constexpr std::string_view kTypeName = "smartbannerScript";
  static void describe(Schema<smartbannerScript>&) {}
};

}  // namespace hs
