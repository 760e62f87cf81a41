/*
 * Checks date arithmetic and ISO reading on LocalDateTime, then a SettableClock that moves by
 * whole seconds across day boundaries.
 */
#include <gtest/gtest.h>

#include "platform/clock/LocalDateTime.h"
#include "platform/clock/SettableClock.h"

namespace hs {
namespace {

TEST(LocalDateTime, HoursBetweenCountsFractionsAndDirection) {
  // Hours are signed and keep their seconds: 10:00:00 to 08:59:59 the next day is 82799 seconds,
  // one short of 23 hours.
  struct Case {
    LocalDateTime from, to;
    double hours;
  } cases[] = {
      {{2026, 12, 24, 10, 0, 0}, {2026, 12, 25, 9, 0, 0}, 23.0},
      {{2026, 12, 24, 10, 0, 0}, {2026, 12, 25, 8, 59, 59}, 23.0 - 1.0 / 3600.0},
      {{2026, 12, 31, 23, 30, 0}, {2027, 1, 1, 0, 15, 0}, 0.75},
      {{2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}, 48.0},  // a leap day in between
      {{2026, 12, 24, 10, 0, 0}, {2026, 12, 24, 7, 0, 0}, -3.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(hoursBetween(c.from, c.to), c.hours) << c.from.iso() << " " << c.to.iso();
}

TEST(LocalDateTime, IsoFormReadsOnlyRealDates) {
  EXPECT_EQ(LocalDateTime::parseIso("2026-12-24T10:00:00"), (LocalDateTime{2026, 12, 24, 10, 0, 0}));
  // In turn: no 29 February in 2026, a space for the T, hour 24, a one-digit month, nothing at
  // all, and a letter in the seconds.
  for (const char* bad : {"2026-02-29T10:00:00", "2026-12-24 10:00:00", "2026-12-24T24:00:00", "2026-1-24T10:00:00",
                          "", "2026-12-24T10:00:0x"})
    EXPECT_FALSE(LocalDateTime::parseIso(bad)) << bad;
}

TEST(SettableClock, StandsStillUntilMoved) {
  SettableClock clock({2026, 12, 24, 10, 0, 0});
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 24, 10, 0, 0}));
  clock.advance(23 * 3600);
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 25, 9, 0, 0}));
  clock.advance(-48 * 3600);
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 23, 9, 0, 0}));
}

}  // namespace
}  // namespace hs
