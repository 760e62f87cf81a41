#pragma once
// A marker that particle-effect objects carry; it does nothing at run time.

#include "platform/engine/Component.h"

namespace hs {

class PEDestoryTimed : public Component {
public:
  static constexpr std::string_view kTypeName = "PEDestoryTimed";
};

}  // namespace hs
