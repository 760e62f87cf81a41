#pragma once
// A line or block of text; rich-text colour tags are kept as written and drawn by the front-end.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Text : public Component {
public:
  static constexpr std::string_view kTypeName = "Text";
  std::string text;
  int32_t fontSize = 32;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t alignment = 1;  // 0 left, 1 centre, 2 right
  bool bold = false;
  static void describe(Schema<Text>& s) {
    s.field("text", &Text::text);
    s.field("fontSize", &Text::fontSize);
    s.field("color", &Text::color);
    s.field("alignment", &Text::alignment);
    s.field("bold", &Text::bold);
  }
};

}  // namespace hs
