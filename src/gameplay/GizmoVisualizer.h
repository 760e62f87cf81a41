#pragma once
// A marker for objects an editor view highlights; it does nothing at run time.

#include "platform/engine/Component.h"

namespace hs {

class GizmoVisualizer : public Component {
public:
  static constexpr std::string_view kTypeName = "GizmoVisualizer";
};

}  // namespace hs
