#pragma once
// Reading the game's content files (scenes, templates, the build list, settings, sprites).
// Content is written by people and tools, so nothing in it is trusted: a file is bounded in size
// and nesting before it is parsed, every value is checked for its type and range where it is
// read, and a bad one gives one log line naming the file and the place inside it
// ("Scene file content/scenes/Home.json, objects[3].components[0].speed: ..."). Messages quote a
// value only in a shortened form, so a huge value cannot make a huge line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hs {

class Log;

struct ContentLimits {
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  // Brackets inside brackets; the game's own files stay below 20.
  static constexpr int kMaxNesting = 128;
  // Characters of a value that a message quotes.
  static constexpr std::size_t kMaxQuote = 60;
};

// A file's parsed document, or nothing when it cannot be opened, is too large, nests too deeply
// or is not JSON; the log line starts with `source` ("Scene file /path/Home.json").
std::optional<nlohmann::json> readContentFile(const std::filesystem::path& file, const std::string& source,
                                              Log& log);
std::optional<nlohmann::json> parseContent(std::string_view text, const std::string& source, Log& log);

// How deeply the brackets of a JSON text nest, strings skipped; counting stops past `limit`.
int jsonNesting(std::string_view text, int limit);

// A value as a message quotes it: JSON text cut after about kMaxQuote characters ("…" marks
// the cut).
std::string quoteValue(const nlohmann::json& value);
// A name from content (an object's, a type's, a key) as a message shows it: escaped and cut the
// same way (logValue).
std::string shortText(std::string_view text);

// A place inside a content document, rendered only when a message needs it. Each step refers
// to the one it came from, so pass steps down as arguments; never keep one beyond its parent.
class Where {
public:
  explicit Where(const std::string& source) : source_(&source) {}
  Where key(std::string_view name) const { return Where(this, name, 0); }
  Where at(std::size_t index) const { return Where(this, {}, index + 1); }
  // "Scene file X, objects[3].name" (just the source at the document's root).
  std::string str() const;
  // One log line: the place, then what is wrong there.
  void warn(Log& log, std::string_view message) const;
  void error(Log& log, std::string_view message) const;

private:
  Where(const Where* parent, std::string_view name, std::size_t indexPlusOne)
      : source_(parent->source_), parent_(parent), name_(name), indexPlusOne_(indexPlusOne) {}

  const std::string* source_;
  const Where* parent_ = nullptr;
  std::string_view name_;
  std::size_t indexPlusOne_ = 0;  // 0: a key step (or the root)
};

// Checked reads: false when the value is of another type or outside the target's range.
bool readInt32(const nlohmann::json& value, int32_t& out);
bool readFloat(const nlohmann::json& value, float& out);  // finite and within float's range
bool readFloats(const nlohmann::json& value, float* out, std::size_t n);

}  // namespace hs
