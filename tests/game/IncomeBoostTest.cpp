// Doubled income from a watched video: every cycle pays twice while it runs, the time away it
// covered pays twice, and its countdown outlives a restart.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/platform/Application.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/income/IncomeBoost.h"

namespace {

using economy_test::Hub;
using economy_test::TestContent;
using engine::BigInteger;
using FENK::IncomeBoost;

constexpr int64_t PER_MINUTE = 550;  // the well at level 1

struct Session {
  explicit Session(std::map<std::string, std::string> disk = {},
                   int64_t clock = TestWorld::START_TICKS)
      : world(std::move(disk), clock) {
    world.Step();
  }
  BigInteger Cycle() {
    const BigInteger before = hub.Soft();
    hub.incomeObjects->EnrollIncomeObject("well");
    return hub.Soft() - before;
  }
  // Everything committed, as at a kill right after a focus loss.
  std::map<std::string, std::string> Leave() {
    engine::Application::NotifyFocus(false);
    world.Step();
    return world.store.CommittedSnapshot();
  }
  TestWorld world;
  TestContent content;
  Hub hub{world};
};

TEST(IncomeBoostTest, ACycleAndThePerMinuteIncomePayTwiceWhileTheBoostRunsAndOnceAfter) {
  Session s;
  s.hub.GiveMoney(1000);
  ASSERT_TRUE(s.hub.incomeObjects->Upgrade("well"));
  const BigInteger single = s.Cycle();
  ASSERT_GT(single, BigInteger(0));
  ASSERT_TRUE(IncomeBoost::Grant());
  EXPECT_EQ(s.Cycle(), single * 2);
  EXPECT_EQ(s.hub.incomeObjects->GeIncomeObjectsPerMinute(true), BigInteger(PER_MINUTE * 2));
  EXPECT_EQ(s.hub.incomeObjects->GeIncomeObjectsPerMinute(false), BigInteger(PER_MINUTE));
  s.world.StepSeconds(3);
  EXPECT_EQ(IncomeBoost::RemainingSeconds(), IncomeBoost::DURATION_SECONDS - 3);
  // A second video adds its time; the total stops at the maximum.
  ASSERT_TRUE(IncomeBoost::Grant());
  EXPECT_EQ(IncomeBoost::RemainingSeconds(), 2 * IncomeBoost::DURATION_SECONDS - 3);
  ASSERT_TRUE(IncomeBoost::Grant());
  ASSERT_TRUE(IncomeBoost::Grant());
  EXPECT_EQ(IncomeBoost::RemainingSeconds(), IncomeBoost::MAX_SECONDS);
  EXPECT_FALSE(IncomeBoost::CanExtend());
  EXPECT_FALSE(IncomeBoost::Grant());
  // Away past its end: the cycles pay once again.
  s.world.FocusAway(IncomeBoost::MAX_SECONDS + 60);
  s.world.StepSeconds(2);
  EXPECT_FALSE(IncomeBoost::IsActive());
  EXPECT_EQ(s.Cycle(), single);
}

TEST(IncomeBoostTest, TheBoostSurvivesARestartAndTheTimeAwayItCoveredPaysTwice) {
  std::map<std::string, std::string> disk;
  BigInteger balance;
  int64_t left = 0;
  {
    Session first;
    first.hub.GiveMoney(1000);
    ASSERT_TRUE(first.hub.incomeObjects->Upgrade("well"));
    ASSERT_TRUE(IncomeBoost::Grant());
    balance = first.hub.Soft();
    disk = first.Leave();
    left = first.world.clock.NowTicks();
  }
  // Started again an hour later: three hours are left, and the hour away paid twice.
  Session second(disk, left + 3600 * engine::WallClock::TICKS_PER_SECOND);
  EXPECT_NEAR(IncomeBoost::RemainingSeconds(), IncomeBoost::DURATION_SECONDS - 3600, 2);
  EXPECT_EQ(second.hub.Soft() - balance, BigInteger(PER_MINUTE * 60 * 2));
  EXPECT_EQ(second.Cycle(), second.hub.incomeObjects->GetIncomeObject("well") * 2);
}

// The offline settlement: an absence of two hours (the cap) of which the boost covered the
// first `covered` minutes.
TEST(IncomeBoostTest, OnlyTheMinutesAwayTheBoostCoveredPayTwice) {
  struct Case {
    const char* name;
    int64_t boostSecondsLeft;  // when the player leaves
    int64_t minutesDoubled;
  } cases[] = {
      {"no boost", 0, 0},
      {"boost for the first half hour", 30 * 60, 30},
      {"boost longer than the absence", 3 * 3600, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.hub.GiveMoney(1000);
    ASSERT_TRUE(s.hub.incomeObjects->Upgrade("well"));
    if (c.boostSecondsLeft > 0) {
      ASSERT_TRUE(IncomeBoost::Grant());
      // What is left when the player leaves: the rest ran while playing.
      s.world.FocusAway(0);
      s.hub.incomeObjects->MutableModel().SetDoubleIncomeEndsAt(
          s.world.clock.NowTicks() + c.boostSecondsLeft * engine::WallClock::TICKS_PER_SECOND);
    }
    const BigInteger before = s.hub.Soft();
    s.world.FocusAway(2 * 3600);
    EXPECT_EQ(s.hub.Soft() - before, BigInteger(PER_MINUTE * (120 + c.minutesDoubled)));
  }
}

}  // namespace
