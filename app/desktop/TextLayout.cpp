/*
 * Breaks styled runs into lines, measures them and returns positioned pieces of text. LineBuilder
 * first places each piece by its x within its line; layoutText can align only afterwards, when the
 * line widths and the number of lines are known. Runs continue on the line where the previous one
 * ended, so a change of style does not itself start a new line. Nothing is cut off: text larger
 * than the rect sticks out of it.
 */
#include "desktop/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hs {

namespace {

struct Line {
  std::vector<PlacedText> pieces;
  float width = 0.0f;
};

// A missing font measures as zero width, so layout still works before any font is loaded.
float measure(const FontChoice& font, const std::string& text) {
  if (font.font == nullptr || text.empty()) return 0.0f;
  return font.font->CalcTextSizeA(font.size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

class LineBuilder {
public:
  // There is one line from the start, so lines_.back() is valid and empty text still counts as one
  // line high.
  LineBuilder(float maxWidth, bool wrap) : maxWidth_(maxWidth), wrap_(wrap) { lines_.emplace_back(); }

  void add(const std::string& text, const FontChoice& font, Vec4 colour) {
    std::size_t start = 0;
    // The <= lets a text ending in a newline finish normally: for "a\n" start becomes 2, the size,
    // and the new empty line stays and adds to the height.
    while (start <= text.size()) {
      const std::size_t newline = text.find('\n', start);
      const std::size_t end = newline == std::string::npos ? text.size() : newline;
      addWords(text.substr(start, end - start), font, colour);
      if (newline == std::string::npos) break;
      lines_.emplace_back();
      start = newline + 1;
    }
  }

  std::vector<Line>& lines() { return lines_; }

private:
  // Each word keeps the spaces before it, so joining words on a line restores the text as
  // written; a word that begins a wrapped line drops them.
  void addWords(const std::string& text, const FontChoice& font, Vec4 colour) {
    if (!wrap_) {
      append(text, font, colour);
      return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t wordStart = i;
      while (wordStart < text.size() && text[wordStart] == ' ') ++wordStart;
      std::size_t wordEnd = wordStart;
      while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
      std::string word = text.substr(i, wordEnd - i);
      const float width = measure(font, word);
      // A line that is still empty takes the word however wide it is, since another break would
      // not help. With a maximum of 100 and 70 used, " word" at 35 makes 105, so "word" starts a
      // new line without its space.
      if (lines_.back().width > 0.0f && lines_.back().width + width > maxWidth_) {
        lines_.emplace_back();
        word = text.substr(wordStart, wordEnd - wordStart);
      }
      append(word, font, colour);
      i = wordEnd;
    }
  }

  void append(const std::string& text, const FontChoice& font, Vec4 colour) {
    if (text.empty()) return;
    Line& line = lines_.back();
    const float width = measure(font, text);
    // The offset is the line's width so far, so pieces of different fonts follow each other
    // without gaps.
    PlacedText piece{text, font, colour, Vec2(line.width, 0.0f)};
    line.pieces.push_back(std::move(piece));
    line.width += width;
  }

  float maxWidth_;
  bool wrap_;
  std::vector<Line> lines_;
};

}  // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, const UiFonts& fonts,
                            float pixelSize, const UiRectF& rect, UiHAlign hAlign,
                            UiVAlign vAlign, bool wrap) {
  LineBuilder builder(rect.width, wrap);
  for (const TextRun& run : runs) builder.add(run.text, fonts.pick(pixelSize, run.bold), run.colour);

  std::vector<Line>& lines = builder.lines();
  const float lineHeight = std::round(pixelSize);
  TextLayoutResult result;
  result.size.y = lineHeight * static_cast<float>(lines.size());
  float top = 0.0f;
  // Two lines of 24 in a rect 100 high make a block of 48 and a top of 26, so the rows start at 26
  // and 50. A block taller than the rect gets a negative top.
  if (vAlign == UiVAlign::Middle) top = (rect.height - result.size.y) * 0.5f;
  if (vAlign == UiVAlign::Bottom) top = rect.height - result.size.y;

  for (std::size_t row = 0; row < lines.size(); ++row) {
    Line& line = lines[row];
    result.size.x = std::max(result.size.x, line.width);
    float left = 0.0f;
    if (hAlign == UiHAlign::Centre) left = (rect.width - line.width) * 0.5f;
    if (hAlign == UiHAlign::Right) left = rect.width - line.width;
    // Whole pixels keep glyph edges crisp.
    const Vec2 origin{std::round(left), std::round(top + lineHeight * static_cast<float>(row))};
    for (PlacedText& piece : line.pieces) {
      // Adding the same rounded origin to every piece moves the line as a whole and keeps the
      // spacing within it.
      piece.offset += origin;
      result.pieces.push_back(std::move(piece));
    }
  }
  return result;
}

}  // namespace hs
