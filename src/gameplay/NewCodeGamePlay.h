#pragma once
// A button handler that lets the game run again and closes the panel holding the button.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class NewCodeGamePlay : public Component {
public:
  static constexpr std::string_view kTypeName = "NewCodeGamePlay";

  static void describe(Schema<NewCodeGamePlay>& s) {
    s.op("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart", &NewCodeGamePlay::AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart);
  }

  void AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart();
};

}  // namespace hs
