#pragma once
// A local date and time on the wall clock, to the whole second. Differences are taken on the
// fields as they read (no time zone, no daylight saving): the game compares the time it wrote
// with the time it reads now, both local.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

struct LocalDateTime {
  int32_t year = 1970;
  int32_t month = 1;  // 1..12
  int32_t day = 1;    // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;

  bool operator==(const LocalDateTime&) const = default;

  // Seconds since 1970-01-01 00:00:00 on the same wall clock, and back.
  int64_t secondsSinceEpoch() const;
  static LocalDateTime fromSecondsSinceEpoch(int64_t seconds);

  LocalDateTime plusSeconds(int64_t seconds) const { return fromSecondsSinceEpoch(secondsSinceEpoch() + seconds); }

  // "2026-12-24T10:00:00"; parsing accepts exactly that form with a real calendar date.
  std::string iso() const;
  static std::optional<LocalDateTime> parseIso(std::string_view text);
  bool valid() const;
};

// (to − from) in hours, fractions included; negative when `to` lies before `from`.
double hoursBetween(const LocalDateTime& from, const LocalDateTime& to);

}  // namespace hs
