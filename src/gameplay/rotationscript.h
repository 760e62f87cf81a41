#pragma once
// Turns its object about its own z axis by a fixed step every frame (a spinner in the UI).

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class rotationscript : public Component {
public:
  static constexpr std::string_view kTypeName = "rotationscript";
  float speeIt = 0.0f;  // degrees per frame

  static void describe(Schema<rotationscript>& s) { s.field("speeIt", &rotationscript::speeIt); }

  void update() override;
};

}  // namespace hs
