#pragma once
// Splits rich text into runs of one style. Understands <color=#rrggbb>, <color=#rrggbbaa>,
// <color=name> for the usual named colours, </color>, <b> and </b>; tags nest. Anything that is
// not one of those tags, and any unmatched closing tag, stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

struct TextRun {
  std::string text;
  Vec4 colour{1.0f};
  bool bold = false;
};

std::vector<TextRun> parseRichText(std::string_view text, Vec4 baseColour, bool baseBold);

// "#rrggbb", "#rrggbbaa" or a name such as "yellow"; nothing for anything else.
std::optional<Vec4> parseColourName(std::string_view value);

}  // namespace hs
