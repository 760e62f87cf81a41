/*
 * Sends lines to standard error and to a bounded capture, each switched on its own. write() takes
 * its text as it is; making an outside value fit to quote is a separate step, logValue(), which
 * the caller applies first. That step walks the value one UTF-8 sequence at a time, and
 * utf8Length() decides whether the bytes may pass or must be escaped.
 */
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdio>

namespace hs {

namespace {
constexpr std::size_t kCaptureLimit = 100000;

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view s, std::size_t at) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(at);
  // The lead byte tells the length: 0xE2 starts three bytes, while a stray continuation byte such
  // as 0x82 matches no pattern and gives 0.
  std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((b(at + i) & 0xC0) != 0x80) return 0;
  // For E2 82 AC this joins 0x2, 0x02 and 0x2C into 0x20AC.
  const uint32_t cp = n == 1 ? c
                      : n == 2 ? ((c & 0x1Fu) << 6 | (b(at + 1) & 0x3Fu))
                      : n == 3 ? ((c & 0x0Fu) << 12 | (b(at + 1) & 0x3Fu) << 6 | (b(at + 2) & 0x3Fu))
                               : ((c & 0x07u) << 18 | (b(at + 1) & 0x3Fu) << 12 | (b(at + 2) & 0x3Fu) << 6 |
                                  (b(at + 3) & 0x3Fu));
  // Overlong forms, surrogates and code points past Unicode are not UTF-8.
  static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 AF would decode to 0x2F, which fits in one byte, so it is refused as overlong.
  if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return n;
}

std::string hexEscape(unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = digits == 2 ? "\\x" : "\\u";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  return out;
}
}  // namespace

std::string logValue(std::string_view value, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    std::size_t n = utf8Length(value, i);
    std::string piece;
    if (n == 0) {
      piece = hexEscape(c, 2);
      // Only the bad byte is consumed, so a valid character right after it is still recognised.
      n = 1;
    } else if (n == 1) {
      switch (c) {
        case '\n': piece = "\\n"; break;
        case '\r': piece = "\\r"; break;
        case '\t': piece = "\\t"; break;
        case '\\': piece = "\\\\"; break;
        default: piece = c < 0x20 || c == 0x7F ? hexEscape(c, 2) : std::string(1, static_cast<char>(c));
      }
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(value[i + 1]) < 0xA0) {
      piece = hexEscape(static_cast<unsigned char>(value[i + 1]), 4);  // C1 controls, U+0080-U+009F
    } else {
      piece.assign(value.substr(i, n));
    }
    // Pieces are added whole, so neither an escape nor a character is split; the mark's three
    // bytes come on top of the limit.
    if (out.size() + piece.size() > limit) {
      out += "…";
      return out;
    }
    out += piece;
    i += n;
  }
  return out;
}

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  if (echo_) {
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  }
  if (!capture_) return;
  // Dropping 50000 lines at once spares moving the whole vector for every new line.
  if (lines_.size() >= kCaptureLimit) lines_.erase(lines_.begin(), lines_.begin() + kCaptureLimit / 2);
  lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines whose whole text is equal, whatever their level; a partial match does not count.
std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& line : lines_)
    if (line.text == text) ++n;
  return n;
}

}  // namespace hs
