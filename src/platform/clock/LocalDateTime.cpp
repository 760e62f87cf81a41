/*
 * Converts between calendar fields and a count of seconds through a day number, so that
 * differences and shifts are plain integer arithmetic. daysFromCivil and civilFromDays are
 * inverses for real dates, and valid relies on that: a date that doesn't exist comes back changed.
 * parseIso returns a time once valid has passed its fields.
 */
#include "platform/clock/LocalDateTime.h"

#include <cstdio>

namespace hs {

namespace {

// Days from 1970-01-01 to the proleptic Gregorian date (H. Hinnant's civil-day algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March here, which puts the leap day at a year's end; January and February count
  // to the year before.
  y -= m <= 2;
  // Rounds down for negative years: y = -1 gives era -1 and yoe 399, where plain division would
  // give 0 and -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int32_t& year, int32_t& month, int32_t& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing, so the era's last day, 146096, gives (146096 - 100 +
  // 4 - 1) / 365 = 399, not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
  month = static_cast<int32_t>(m);
  day = static_cast<int32_t>(d);
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t LocalDateTime::secondsSinceEpoch() const {
  return daysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::fromSecondsSinceEpoch(int64_t seconds) {
  LocalDateTime t;
  // Floors, so rest stays within 0..86399 before 1970 too: -1 second gives day -1 and rest 86399,
  // which is 1969-12-31T23:59:59.
  const int64_t days = floorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int32_t>(rest / 3600);
  t.minute = static_cast<int32_t>(rest / 60 % 60);
  t.second = static_cast<int32_t>(rest % 60);
  return t;
}

bool LocalDateTime::valid() const {
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return false;
  return fromSecondsSinceEpoch(secondsSinceEpoch()) == *this;  // rejects 31 April, 29 February 2027
}

std::string LocalDateTime::iso() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::parseIso(std::string_view text) {
  // The size is tested first, as it keeps the indexes after it in range.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t len, int32_t& out) {
    out = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  LocalDateTime t;
  if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
      !number(14, 2, t.minute) || !number(17, 2, t.second) || !t.valid())
    return std::nullopt;
  return t;
}

double hoursBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return static_cast<double>(to.secondsSinceEpoch() - from.secondsSinceEpoch()) / 3600.0;
}

}  // namespace hs
