// Offline income: whole minutes away, up to the cap, at the current per-minute income, paid when
// the hub starts and each time the game regains focus.
#include <gtest/gtest.h>

#include <algorithm>

#include "EconomyFixture.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace {

using economy_test::Hub;
using economy_test::TestContent;
using engine::BigInteger;

constexpr int64_t TICKS_PER_SECOND = engine::WallClock::TICKS_PER_SECOND;
constexpr int64_t PER_MINUTE = 550;  // the well at level 1

// A hub whose well is built, started and through its first frame.
struct BuiltHub {
  TestWorld world;
  TestContent content;
  Hub hub{world};
  BuiltHub() {
    world.Step();
    hub.GiveMoney(1000);
    EXPECT_TRUE(hub.incomeObjects->Upgrade("well"));
    EXPECT_EQ(hub.incomeObjects->GeIncomeObjectsPerMinute(false), BigInteger(PER_MINUTE));
  }
  int64_t Stamp() {
    VARN::Varn::Core()->Save(true, false);
    auto saved = engine::Json::parse(world.store.CommittedSnapshot().at("income_objects"));
    return saved["LastTimeInGame"].get<int64_t>();
  }
};

TEST(IncomeObjectsOfflineTest, ReturningPaysTheWholeMinutesAwayUpToTheCap) {
  struct Case {
    const char* name;
    double secondsAway;
    int64_t minutesPaid;
  };
  const Case cases[] = {
      {"90 seconds", 90, 1},
      {"59 seconds", 59, 0},
      {"exactly two hours", 7200, 120},
      {"three hours", 3 * 3600, 120},
      {"clock set back", -3600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltHub built;
    const BigInteger before = built.hub.Soft();
    const int64_t left = built.world.clock.NowTicks();
    built.world.FocusAway(c.secondsAway);
    EXPECT_EQ(built.hub.Soft() - before, BigInteger(PER_MINUTE * c.minutesPaid));
    EXPECT_EQ(built.Stamp(), std::max(left, built.world.clock.NowTicks()))
        << "stamped with the new now, but never moved back";
  }
}

TEST(IncomeObjectsOfflineTest, AClockSetBackThenForwardAgainPaysOnlyTheRealAbsence) {
  BuiltHub built;
  const BigInteger before = built.hub.Soft();
  built.world.FocusAway(-5 * 3600);  // the clock is set five hours back
  EXPECT_EQ(built.hub.Soft(), before);
  // Set right again, after ten real minutes away: only those are paid, not the five hours
  // the clock jumped forward (which the old stamp would have paid up to the cap every time).
  built.world.FocusAway(5 * 3600 + 10 * 60);
  EXPECT_EQ(built.hub.Soft() - before, BigInteger(PER_MINUTE * 10));
  built.world.FocusAway(-5 * 3600);
  built.world.FocusAway(5 * 3600);
  EXPECT_EQ(built.hub.Soft() - before, BigInteger(PER_MINUTE * 10)) << "and not again";
}

TEST(IncomeObjectsOfflineTest, TimeSpentPlayingIsNotPaidAgainAsOfflineIncome) {
  BuiltHub built;
  built.world.clock.AdvanceSeconds(30 * 60);  // half an hour in the game, paid by its cycles
  const BigInteger before = built.hub.Soft();
  built.world.FocusAway(150);
  EXPECT_EQ(built.hub.Soft() - before, BigInteger(PER_MINUTE * 2));
}

TEST(IncomeObjectsOfflineTest, ANewGameOrOneWithNothingBuiltPaysNothingAndRestampsTheClock) {
  TestWorld world;
  TestContent content;
  Hub hub(world);
  world.Step();
  world.FocusAway(3600);
  EXPECT_EQ(hub.Soft(), BigInteger(10000));
  VARN::Varn::Core()->Save(true, false);
  auto saved = engine::Json::parse(world.store.CommittedSnapshot().at("income_objects"));
  EXPECT_EQ(saved["LastTimeInGame"].get<int64_t>(), world.clock.NowTicks());
}

TEST(IncomeObjectsOfflineTest, TheCapComesFromTheRecord) {
  BuiltHub built;
  built.hub.incomeObjects->MutableModel().UpgradeOfflineTime(30);
  const BigInteger before = built.hub.Soft();
  built.world.FocusAway(3600);
  EXPECT_EQ(built.hub.Soft() - before, BigInteger(PER_MINUTE * 30));
}

TEST(IncomeObjectsOfflineTest, AStartAfterTheGameWasClosedPaysTheTimeSinceItsLastSave) {
  std::map<std::string, std::string> committed;
  int64_t closedAt = 0;
  {
    BuiltHub built;
    built.world.clock.AdvanceSeconds(600);
    VARN::Varn::Core()->Save(true, false);
    committed = built.world.store.CommittedSnapshot();
    closedAt = built.world.clock.NowTicks();
  }
  TestWorld world(committed, closedAt + 45 * 60 * TICKS_PER_SECOND + 30 * TICKS_PER_SECOND);
  TestContent content;
  Hub hub(world);
  const BigInteger before = hub.Soft();
  world.Step();  // the controller settles before its first frame
  EXPECT_EQ(hub.Soft() - before, BigInteger(PER_MINUTE * 45));
}

TEST(IncomeObjectsOfflineTest, ADamagedNegativeCapNeverTakesMoney) {
  const std::string record =
      R"({"Objects":[{"Id":"well","Level":1,"LevelSpeed":1}],"LastTimeInGame":)" +
      std::to_string(TestWorld::START_TICKS - 3600 * TICKS_PER_SECOND) +
      R"(,"MaxTimeOfflineIncome":-60})";
  TestWorld world({{"income_objects", record}}, TestWorld::START_TICKS);
  TestContent content;
  Hub hub(world);
  world.Step();
  EXPECT_EQ(hub.Soft(), BigInteger(10000));
}

}  // namespace
