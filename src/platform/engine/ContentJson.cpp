/*
 * Reads JSON content under fixed limits and turns bad input into log lines and empty results
 * instead of exceptions. readContentFile loads at most one byte more than the size limit and hands
 * the text to parseContent, which checks the size, then the bracket depth, and only then parses.
 * Callers descend into the result with Where steps, which form a chain back to the document's root
 * and become text only when a message needs the place. The checked reads report a bad value
 * through their result and leave the logging to the caller.
 */
#include "platform/engine/ContentJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace hs {

using nlohmann::json;

namespace {

// Cuts a UTF-8 text at a character boundary no later than `limit` bytes.
std::size_t cutAt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // With "aé" (bytes 61 C3 A9) and a limit of 2, text[2] is the continuation byte A9, so n steps
  // back to 1 and the whole é is left out.
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// Writes at most about `budget` characters of the value; false once the budget is spent.
bool quoteInto(const json& value, std::string& out, std::size_t budget, int depth) {
  if (out.size() >= budget) return false;
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    const std::size_t room = budget - out.size();
    const std::size_t n = cutAt(s, room);
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
    // Quotes and escapes come on top of the n bytes, which is why the budget is only approximate.
    out += json(s.substr(0, n)).dump(-1, ' ', false, json::error_handler_t::replace);
    return n == s.size();
  }
  if (!value.is_structured()) {
    out += value.dump();
    return true;
  }
  const bool array = value.is_array();
  out += array ? '[' : '{';
  // The outermost value has depth 0, so a non-empty container on the fifth level shrinks to "[…]"
  // or "{…}"; an empty one still prints in full.
  if (depth >= 4 && !value.empty()) {
    out += "…";
    out += array ? ']' : '}';
    return true;
  }
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    if (out.size() >= budget) {
      out += "…";
      out += array ? ']' : '}';
      return false;
    }
    if (!array) {
      if (!quoteInto(json(it.key()), out, budget, depth + 1)) return false;
      out += ": ";
    }
    if (!quoteInto(it.value(), out, budget, depth + 1)) return false;
  }
  out += array ? ']' : '}';
  return true;
}

}  // namespace

// For [{"a":"]"}] the depth goes 1, 2, and the bracket inside the string is ignored, so the result
// is 2. Kinds of bracket are not matched against each other; malformed text is left for the parser
// to reject.
int jsonNesting(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skipping the escaped character keeps \" from ending the string early.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

std::optional<json> parseContent(std::string_view text, const std::string& source, Log& log) {
  if (text.size() > ContentLimits::kMaxFileBytes) {
    log.error(source + " is larger than " + std::to_string(ContentLimits::kMaxFileBytes >> 20) + " MiB");
    return std::nullopt;
  }
  // The parser itself copes with any depth, but walking a value (and printing it) recurses.
  if (jsonNesting(text, ContentLimits::kMaxNesting) > ContentLimits::kMaxNesting) {
    log.error(source + " nests values deeper than " + std::to_string(ContentLimits::kMaxNesting) + " levels");
    return std::nullopt;
  }
  // Besides syntax errors the parser can throw other exceptions, such as out_of_range for a number
  // too large for a double, hence the second handler.
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    log.error(source + " is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const json::exception&) {
    log.error(source + " is not valid JSON");
  }
  return std::nullopt;
}

std::optional<json> readContentFile(const std::filesystem::path& file, const std::string& source, Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.error(source + " couldn't be opened");
    return std::nullopt;
  }
  // Read one byte past the limit: enough to know the file is too large, never more.
  std::string text(ContentLimits::kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail bit, so gcount tells how much arrived,
  // not the stream's state.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return parseContent(text, source, log);
}

std::string quoteValue(const json& value) {
  std::string out;
  if (!quoteInto(value, out, ContentLimits::kMaxQuote, 0) && !out.ends_with("…")) out += "…";
  // JSON escapes the C0 controls; DEL and the C1 controls (U+0080-U+009F) it leaves as they are.
  std::string safe;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    const bool c1 = c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0;
    if (c == 0x7F || c1) {
      const unsigned code = c1 ? static_cast<unsigned char>(out[++i]) : c;
      static constexpr char kHex[] = "0123456789abcdef";
      safe += "\\u00";
      safe += kHex[code >> 4];
      safe += kHex[code & 0xF];
    } else {
      safe += out[i];
    }
  }
  return safe;
}

std::string shortText(std::string_view text) { return logValue(text, ContentLimits::kMaxQuote); }

// The steps link from leaf to root, so they are collected first and printed in reverse. Keys
// "objects", index 3 and key "speed" give "objects[3].speed"; the root has no parent and adds
// nothing.
std::string Where::str() const {
  std::vector<const Where*> steps;
  for (const Where* w = this; w && w->parent_; w = w->parent_) steps.push_back(w);
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const Where& w = **it;
    if (w.indexPlusOne_ > 0) {
      path += '[' + std::to_string(w.indexPlusOne_ - 1) + ']';
    } else {
      if (!path.empty()) path += '.';
      path += shortText(w.name_);
    }
  }
  return path.empty() ? *source_ : *source_ + ", " + path;
}

void Where::warn(Log& log, std::string_view message) const { log.warning(str() + ": " + std::string(message)); }

void Where::error(Log& log, std::string_view message) const { log.error(str() + ": " + std::string(message)); }

bool readInt32(const json& value, int32_t& out) {
  // Unsigned comes first because is_number_integer is true for unsigned values too, and reading
  // 18446744073709551615 as int64_t would wrap to -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

bool readFloat(const json& value, float& out) {
  if (!value.is_number()) return false;
  const auto v = value.get<double>();
  // The range is checked while the value is still a double: 1e39 is finite there but has no float
  // counterpart.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool readFloats(const json& value, float* out, std::size_t n) {
  if (!value.is_array() || value.size() != n) return false;
  // Values gather here first, so a bad third element leaves the caller's array untouched.
  float read[4];
  for (std::size_t i = 0; i < n && i < 4; ++i)
    if (!readFloat(value[i], read[i])) return false;
  for (std::size_t i = 0; i < n && i < 4; ++i) out[i] = read[i];
  return n <= 4;
}

}  // namespace hs
