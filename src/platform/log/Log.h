#pragma once
// The developer log: information, warning and error lines on standard error, with a capture
// that tests and scenarios read back.

#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // Echo to standard error is on by default; tests turn it off to keep their output readable.
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }

  // Every line is kept while capturing; the capture is bounded so an endless run cannot grow it
  // without limit (the oldest half is dropped when it fills).
  void setCapture(bool capture) { capture_ = capture; }
  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(std::string_view text) const;
  std::size_t count(std::string_view text) const;

  static const char* levelName(LogLevel level);

private:
  bool echo_ = true;
  bool capture_ = true;
  std::vector<LogLine> lines_;
};

// Characters of an outside value (a stored text, a downloaded title, a content value) that a log
// line quotes.
constexpr std::size_t kLogValueLimit = 120;

// An outside value as a log line may quote it: control characters (C0, DEL, C1) and bytes that are
// not UTF-8 written as escapes ("\n", "\t", "\x1b", ...), a backslash doubled, so a value can
// never start a line of its own or steer the terminal; cut at a character boundary once `limit`
// bytes are written, "…" marking the cut.
std::string logValue(std::string_view value, std::size_t limit = kLogValueLimit);

}  // namespace hs
