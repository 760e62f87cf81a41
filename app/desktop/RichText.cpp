/*
 * Splits tagged text into styled runs in a single pass from left to right. parseRichText() keeps a
 * stack of colours and a count of open bold tags, and writes out the gathered text under the old
 * style before a tag changes it. readTag() recognises a tag at a '<' and leaves colour values to
 * parseColourName(). Malformed input raises no error: it comes back as nullopt and stays in the
 * text.
 */
#include "desktop/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace hs {

namespace {

struct NamedColour {
  std::string_view name;
  unsigned rgb;
};

// Packed as 0xRRGGBB. The array size must match the entries: a spare one would have an empty name
// and match an empty value.
constexpr std::array<NamedColour, 23> kNamedColours{{
    {"aqua", 0x00ffff},     {"black", 0x000000},  {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},     {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},     {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff},  {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},   {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},     {"white", 0xffffff},  {"yellow", 0xffff00},
}};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Orange, 0xffa500, becomes about (1, 0.647, 0) with full alpha.
Vec4 fromRgb(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1.0f};
}

enum class TagKind { OpenColour, CloseColour, OpenBold, CloseBold };

struct Tag {
  TagKind kind;
  Vec4 colour{1.0f};
  // Counts both angle brackets, so the caller can step over the tag by adding it.
  std::size_t length = 0;
};

// The tag starting at text[0] == '<', when it is one we understand.
std::optional<Tag> readTag(std::string_view text) {
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  // The first '>' ends the tag, even inside quotes. In "a < b <b>" the first body is " b <b",
  // which matches nothing, and the real tag is found later in the scan.
  const std::string_view body = text.substr(1, close - 1);
  Tag tag;
  tag.length = close + 1;
  if (equalsIgnoreCase(body, "b")) {
    tag.kind = TagKind::OpenBold;
    return tag;
  }
  if (equalsIgnoreCase(body, "/b")) {
    tag.kind = TagKind::CloseBold;
    return tag;
  }
  if (equalsIgnoreCase(body, "/color")) {
    tag.kind = TagKind::CloseColour;
    return tag;
  }
  constexpr std::string_view kColourPrefix = "color=";
  if (body.size() > kColourPrefix.size() &&
      equalsIgnoreCase(body.substr(0, kColourPrefix.size()), kColourPrefix)) {
    std::string_view value = body.substr(kColourPrefix.size());
    // Needing two characters keeps a lone quote from counting as its own partner, which would make
    // the size below wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    const std::optional<Vec4> colour = parseColourName(value);
    // An unknown colour makes the whole tag plain text.
    if (!colour) return std::nullopt;
    tag.kind = TagKind::OpenColour;
    tag.colour = *colour;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Vec4> parseColourName(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Both lengths are even, so hex[i + 1] below stays in range. The three-digit short form is
    // refused.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave alpha at this 1; eight overwrite it. "80" gives 128 / 255, about 0.502.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = hexDigit(hex[i]);
      const int lo = hexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Vec4(channels[0], channels[1], channels[2], channels[3]);
  }
  for (const NamedColour& named : kNamedColours) {
    if (equalsIgnoreCase(value, named.name)) return fromRgb(named.rgb);
  }
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, Vec4 baseColour, bool baseBold) {
  std::vector<TextRun> runs;
  // The base colour is never popped, so back() has something to return.
  std::vector<Vec4> colours{baseColour};
  // A count and not a flag, so nested bold lasts until its outermost closing tag.
  int boldDepth = 0;
  std::string pending;

  const auto flush = [&] {
    if (pending.empty()) return;
    const Vec4 colour = colours.back();
    const bool bold = baseBold || boldDepth > 0;
    // Joins text whose style didn't change in the end: "a<b></b>b" gives one run, "ab".
    if (!runs.empty() && runs.back().colour == colour && runs.back().bold == bold) {
      runs.back().text += pending;
    } else {
      runs.push_back({std::move(pending), colour, bold});
    }
    // A moved-from string has no specified content, so it is emptied explicitly.
    pending.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (const std::optional<Tag> tag = readTag(text.substr(i))) {
        bool consumed = true;
        switch (tag->kind) {
          case TagKind::OpenColour:
            flush();
            colours.push_back(tag->colour);
            break;
          case TagKind::CloseColour:
            // With nothing open, the tag is not consumed and falls through to be copied as text.
            consumed = colours.size() > 1;
            if (consumed) {
              flush();
              colours.pop_back();
            }
            break;
          case TagKind::OpenBold:
            flush();
            ++boldDepth;
            break;
          case TagKind::CloseBold:
            consumed = boldDepth > 0;
            if (consumed) {
              flush();
              --boldDepth;
            }
            break;
        }
        if (consumed) {
          i += tag->length;
          continue;
        }
      }
    }
    // Copies just one character, so a tag right behind it is still seen: "<<b>" keeps the first
    // '<' and then opens bold.
    pending += text[i];
    ++i;
  }
  // Writes the text after the last tag; tags still open simply end here.
  flush();
  return runs;
}

}  // namespace hs
