// The browser build's culture: the browser's own Intl data takes ICU's place. Intl formats but
// never parses, so the culture's pattern is learnt once from the parts Intl gives for a known
// date, and both directions run on that pattern here.

#include "platform/clock/Culture.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

namespace hs {

namespace {

// Lines of "F<field>" (y M MM d dd h hh H HH mm ss a) and "L<literal>", then "A<am>" and "P<pm>".
EM_JS(char*, hs_intl_pattern, (const char* tag), {
  var out = [];
  try {
    // The formatter runs in UTC, as the sample dates do, so the machine's own zone cannot shift
    // the day or hour.
    var fmt = new Intl.DateTimeFormat(UTF8ToString(tag), {dateStyle: "short", timeStyle: "medium", timeZone: "UTC"});
    // Date.UTC counts months from zero, so this is 5 June 2009, 03:04:05. Its one-digit month, day
    // and hour show whether the culture pads: "5" as the day gives Fd, "05" gives Fdd.
    var parts = fmt.formatToParts(new Date(Date.UTC(2009, 5, 5, 3, 4, 5)));
    var h12 = fmt.resolvedOptions().hour12;
    parts.forEach(function(p) {
      // A narrow no-break space becomes a plain one, so text written with ordinary spaces matches
      // the literals when parsed.
      var v = p.value.split(String.fromCharCode(0x202F)).join(" ");
      if (p.type === "year") out.push("Fy");
      else if (p.type === "month") out.push(v.length > 1 ? "FMM" : "FM");
      else if (p.type === "day") out.push(v.length > 1 ? "Fdd" : "Fd");
      else if (p.type === "hour") out.push((h12 ? "Fh" : "FH") + (v.length > 1 ? (h12 ? "h" : "H") : ""));
      else if (p.type === "minute") out.push("Fmm");
      else if (p.type === "second") out.push("Fss");
      else if (p.type === "dayPeriod") out.push("Fa");
      else out.push("L" + v);
    });
    // Hour 3 yields the morning text and hour 15 the afternoon one. A 24-hour culture has no such
    // part, so the line is a bare "A" or "P" and learn keeps its defaults.
    var period = function(hour) {
      var found = "";
      fmt.formatToParts(new Date(Date.UTC(2009, 5, 5, hour, 0, 0))).forEach(function(p) { if (p.type === "dayPeriod") found = p.value; });
      return found;
    };
    out.push("A" + period(3));
    out.push("P" + period(15));
  } catch (e) {
    // Drops what was gathered before the throw, so set sees an empty pattern, not half of one, and
    // takes the built-in pattern.
    out = [];
  }
  return stringToNewUTF8(out.join("\n"));
});

EM_JS(int, hs_intl_known, (const char* tag), {
  try {
    var t = UTF8ToString(tag);
    var found = Intl.DateTimeFormat.supportedLocalesOf([t]);
    // The comparison stops at the language, so the region plays no part in it. For "EN-us" the
    // browser gives back "en-US", and its "en" equals the lowered "en".
    return found.length > 0 && found[0].split("-")[0] === t.split("-")[0].toLowerCase() ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

std::string fetchPattern(const std::string& tag) {
  // The JavaScript side allocates this text on the C heap, so it is copied and then freed here.
  char* raw = hs_intl_pattern(tag.c_str());
  std::string text(raw ? raw : "");
  std::free(raw);
  return text;
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// The culture's pattern as an ordered list of fields and literals, which format writes out and
// parse walks through in the same order.
struct Culture::Formatter {
  struct Token {
    bool field = false;
    std::string text;  // the field's letters, or the literal
  };
  std::vector<Token> tokens;
  std::string am = "AM", pm = "PM";

  void learn(const std::string& lines) {
    tokens.clear();
    std::size_t start = 0;
    while (start <= lines.size() && !lines.empty()) {
      // The last line has no newline, so its end is the text's size and start then passes it,
      // which ends the loop: "Fd\nL/" has size 5 and start goes 0, 3, 6.
      std::size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      std::string line = lines.substr(start, end - start);
      if (!line.empty()) {
        if (line[0] == 'F') tokens.push_back({true, line.substr(1)});
        else if (line[0] == 'L') tokens.push_back({false, line.substr(1)});
        else if (line[0] == 'A' && line.size() > 1) am = line.substr(1);
        else if (line[0] == 'P' && line.size() > 1) pm = line.substr(1);
      }
      start = end + 1;
    }
  }
  bool hasPeriod() const {
    for (const Token& t : tokens)
      if (t.field && t.text == "a") return true;
    return false;
  }
};

Culture::Culture(std::string_view name) { set(name); }
Culture::~Culture() = default;

void Culture::set(std::string_view name) {
  name_ = known(name) ? normalise(name) : std::string(kFallback);
  formatter_ = std::make_unique<Formatter>();
  formatter_->learn(fetchPattern(name_));
  // Month first with a 12-hour clock: 15:04:05 on 5 June 2009 reads "6/5/2009 3:04:05 PM".
  if (formatter_->tokens.empty()) formatter_->learn("FM\nL/\nFd\nL/\nFy\nL \nFh\nL:\nFmm\nL:\nFss\nL \nFa\nAAM\nPPM");
}

std::string Culture::format(const LocalDateTime& time) const {
  std::string out;
  for (const Formatter::Token& t : formatter_->tokens) {
    if (!t.field) { out += t.text; continue; }
    const std::string& f = t.text;
    int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    if (f == "y") out += std::to_string(time.year);  // four digits: a two-digit year would lose the century
    else if (f == "M") out += std::to_string(time.month);
    else if (f == "MM") out += twoDigits(time.month);
    else if (f == "d") out += std::to_string(time.day);
    else if (f == "dd") out += twoDigits(time.day);
    else if (f == "h") out += std::to_string(hour12);
    else if (f == "hh") out += twoDigits(hour12);
    else if (f == "H") out += std::to_string(time.hour);
    else if (f == "HH") out += twoDigits(time.hour);
    else if (f == "mm") out += twoDigits(time.minute);
    else if (f == "ss") out += twoDigits(time.second);
    else if (f == "a") out += time.hour < 12 ? formatter_->am : formatter_->pm;
  }
  return out;
}

std::optional<LocalDateTime> Culture::parse(std::string_view text) const {
  std::size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
  if (b == std::string_view::npos) return std::nullopt;
  std::string_view in = text.substr(b, e - b + 1);
  LocalDateTime t;
  int hour = -1;
  int period = -1;  // 0 am, 1 pm
  std::size_t at = 0;
  // Reads up to maxDigits digits from `at` and moves past them; fewer than minDigits is a failure.
  // The largest cap used below, six digits, keeps the value well inside an int.
  auto number = [&](std::size_t minDigits, std::size_t maxDigits, int& value) {
    std::size_t n = 0;
    value = 0;
    while (at + n < in.size() && n < maxDigits && in[at + n] >= '0' && in[at + n] <= '9') value = value * 10 + (in[at + n++] - '0');
    at += n;
    return n >= minDigits;
  };
  for (const Formatter::Token& tok : formatter_->tokens) {
    if (!tok.field) {
      // `at` is at most in.size() here, which substr requires. At the very end it yields an empty
      // view, so a text cut short fails on its next literal.
      if (in.substr(at, tok.text.size()) != tok.text) return std::nullopt;
      at += tok.text.size();
      continue;
    }
    const std::string& f = tok.text;
    bool ok = true;
    if (f == "y") ok = number(1, 6, t.year);
    else if (f == "M" || f == "MM") ok = number(1, 2, t.month);
    else if (f == "d" || f == "dd") ok = number(1, 2, t.day);
    else if (f == "h" || f == "hh" || f == "H" || f == "HH") ok = number(1, 2, hour);
    else if (f == "mm") ok = number(2, 2, t.minute);
    else if (f == "ss") ok = number(2, 2, t.second);
    else if (f == "a") {
      if (in.substr(at, formatter_->am.size()) == formatter_->am) { period = 0; at += formatter_->am.size(); }
      else if (in.substr(at, formatter_->pm.size()) == formatter_->pm) { period = 1; at += formatter_->pm.size(); }
      else ok = false;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the last token fails the parse, as does a pattern that gave no hour.
  if (at != in.size() || hour < 0) return std::nullopt;
  if (period >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (period == 1 ? 12 : 0);
  }
  t.hour = hour;
  if (t.minute > 59 || t.second > 59 || t.hour > 23 || !t.valid()) return std::nullopt;
  return t;
}

bool Culture::known(std::string_view name) {
  std::string tag = normalise(name);
  return hs_intl_known(tag.c_str()) != 0;
}

}  // namespace hs
