/*
 * Pins the wall clock's contract: ticks count from the first day of year 1, ISO text is parsed
 * strictly, and the clock behind Now can be swapped.
 */
#include <gtest/gtest.h>

#include "engine/time/WallClock.h"

namespace {

TEST(WallClockTest, TicksCountFromYearOne) {
  EXPECT_EQ(engine::WallClock::TicksFromCivil(1, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(engine::WallClock::TicksFromCivil(2000, 1, 1, 0, 0, 0), 630822816000000000);
  EXPECT_EQ(engine::WallClock::TicksFromCivil(2024, 2, 29, 12, 30, 15),
            engine::WallClock::TicksFromCivil(2024, 2, 29, 0, 0, 0) +
                (12 * 3600 + 30 * 60 + 15) * engine::WallClock::TICKS_PER_SECOND);
}

TEST(WallClockTest, IsoTextRoundTripsAndBadTextIsRefused) {
  auto ticks = engine::WallClock::ParseIso("2026-12-23T10:47:31");
  ASSERT_TRUE(ticks);
  EXPECT_EQ(engine::WallClock::FormatIso(*ticks), "2026-12-23T10:47:31");
  for (const char* bad : {"", "2026-12-23", "2026-02-30T00:00:00", "2026-12-23T24:00:00",
                          "2026-12-23T10:47:31Z", "x026-12-23T10:47:31", "2026-13-01T00:00:00"})
    EXPECT_FALSE(engine::WallClock::ParseIso(bad)) << bad;
}

TEST(WallClockTest, CurrentClockCanBeReplacedAndRestored) {
  engine::ManualWallClock manual(1000);
  engine::WallClock::SetCurrent(&manual);
  // At 10,000,000 ticks a second, 1.5 seconds add 15,000,000 to the starting 1000.
  manual.AdvanceSeconds(1.5);
  EXPECT_EQ(engine::WallClock::Now(), 1000 + 15'000'000);
  // Null brings the real clock back. `manual` dies with this test, so leaving it set would leave a
  // dangling pointer for later tests.
  engine::WallClock::SetCurrent(nullptr);
  EXPECT_GT(engine::WallClock::Now(), engine::WallClock::TicksFromCivil(2020, 1, 1, 0, 0, 0));
}

}  // namespace
