/*
 * Builds one ICU formatter from the culture's own short date and medium time patterns and uses it
 * in both directions, so what format writes parse can read. set does the building: it settles the
 * name, widens the year, joins the patterns and attaches a strict Gregorian calendar. Local times
 * pass through as if they were UTC, so no daylight-saving change can shift a field.
 */
#include "platform/clock/Culture.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <set>

namespace hs {

namespace {

// Dates are formatted from their fields as they read: no zone, so nothing moves them.
const icu::TimeZone& fieldZone() {
  // Made once and never freed, so the returned reference stays valid.
  static const icu::TimeZone* utc = icu::TimeZone::createTimeZone("Etc/UTC");
  return *utc;
}

// A short date with a two-digit year would lose the century on the way back.
void widenYear(icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length();) {
    char16_t c = pattern.charAt(i);
    // Text between single quotes is literal in a pattern, so a y there is copied as it is. A
    // doubled quote flips the flag twice and leaves it unchanged.
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u'y') {
      int32_t run = 0;
      while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
      // Only a run of exactly two is widened: "M/d/yy" becomes "M/d/yyyy", while "y" and "yyyy"
      // stay.
      out.append(run == 2 ? icu::UnicodeString(u"yyyy") : icu::UnicodeString(run, u'y', run));
      i += run;
      continue;
    }
    out.append(c);
    ++i;
  }
  pattern = out;
}

// Takes ownership of the format and deletes it. A null or another kind of format gives an empty
// pattern.
icu::UnicodeString patternOf(icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
  delete format;
  return pattern;
}

icu::Locale localeOf(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  return U_FAILURE(status) ? icu::Locale("en", "US") : locale;
}

// UDate counts milliseconds, hence the factor of 1000.
UDate toUDate(const LocalDateTime& t) { return static_cast<UDate>(t.secondsSinceEpoch()) * 1000.0; }

}  // namespace

struct Culture::Formatter {
  std::unique_ptr<icu::SimpleDateFormat> format;
};

Culture::Culture(std::string_view name) { set(name); }
Culture::~Culture() = default;

void Culture::set(std::string_view name) {
  name_ = known(name) ? normalise(name) : std::string(kFallback);
  icu::Locale locale = localeOf(name_);
  icu::UnicodeString date = patternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  icu::UnicodeString time = patternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  widenYear(date);
  // Newer culture data puts a narrow no-break space before AM/PM; texts keep a plain one.
  time.findAndReplace(icu::UnicodeString(u"\u202F"), icu::UnicodeString(u" "));
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(date + u" " + time, locale, status);
  if (U_FAILURE(status)) {
    // ICU calls do nothing when handed a failed status, so it is reset before the US English
    // pattern is tried.
    status = U_ZERO_ERROR;
    format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"M/d/yyyy h:mm:ss a"),
                                                     icu::Locale("en", "US"), status);
  }
  // Proleptic Gregorian, as the clock counts: before 1582 the text names the clock's own date.
  auto calendar = std::make_unique<icu::GregorianCalendar>(fieldZone(), locale, status);
  calendar->setGregorianChange(U_DATE_MIN, status);
  // The formatter takes ownership of the calendar, hence release().
  format->adoptCalendar(calendar.release());
  format->setTimeZone(fieldZone());
  // Zone and leniency are stored in the calendar, so both are set after it is adopted. Without
  // this, February 30 would roll over into March instead of failing.
  format->setLenient(false);
  formatter_ = std::make_unique<Formatter>();
  formatter_->format = std::move(format);
}

std::string Culture::format(const LocalDateTime& time) const {
  icu::UnicodeString text;
  formatter_->format->format(toUDate(time), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<LocalDateTime> Culture::parse(std::string_view text) const {
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  input.trim();
  if (input.isEmpty()) return std::nullopt;
  icu::ParsePosition position(0);
  UDate when = formatter_->format->parse(input, position);
  // Parsing may stop early without an error, so the end position is checked too: a valid date
  // followed by extra words is refused.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  // Rounds down on both sides of the epoch: -1500 ms gives -2, where a plain cast would give -1.
  const double seconds = std::floor(when / 1000.0);
  // Written as a negated range so that NaN is refused too, and the cast to int64_t stays in range.
  if (!(seconds > -1e12 && seconds < 1e12)) return std::nullopt;
  return LocalDateTime::fromSecondsSinceEpoch(static_cast<int64_t>(seconds));
}

bool Culture::known(std::string_view name) {
  // The set is built on first use and holds languages only, so a region without data of its own
  // still passes when its language is listed.
  static const std::set<std::string> languages = [] {
    std::set<std::string> out;
    int32_t count = 0;
    const icu::Locale* all = icu::DateFormat::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) out.insert(all[i].getLanguage());
    return out;
  }();
  std::string tag = normalise(name);
  icu::Locale locale = localeOf(tag);
  return !locale.isBogus() && languages.count(locale.getLanguage()) > 0;
}

}  // namespace hs
