#pragma once
// Places styled runs of text inside a rect: line breaks, optional wrapping at spaces and the
// horizontal and vertical alignment. Positions are relative to the rect's top-left.

#include <string>
#include <vector>

#include "desktop/RichText.h"
#include "desktop/UiDrawList.h"
#include "desktop/UiFonts.h"

namespace hs {

struct PlacedText {
  std::string text;
  FontChoice font;
  Vec4 colour{1.0f};
  Vec2 offset{0.0f};
};

struct TextLayoutResult {
  std::vector<PlacedText> pieces;
  Vec2 size{0.0f};  // the laid-out block's width and height
};

TextLayoutResult layoutText(const std::vector<TextRun>& runs, const UiFonts& fonts,
                            float pixelSize, const UiRectF& rect, UiHAlign hAlign,
                            UiVAlign vAlign, bool wrap);

}  // namespace hs
