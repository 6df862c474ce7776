/*
 * Checks the session statistics across simulated runs of the game. One TestWorld plays and quits,
 * and the next is built from the disk it left, with its clock set to a chosen moment.
 */
#include <gtest/gtest.h>

#include "engine/serialize/Json.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/time/ITimeManager.h"
#include "framework/services/statistic/MStatistic.h"
#include "support/TestWorld.h"

namespace {

using Disk = std::map<std::string, std::string>;

VARN::IStatistic& Statistic() { return *VARN::Varn::Service()->Statistic; }

// Leaves the game the way a player does: what is on disk afterwards.
Disk Quit(TestWorld& world) {
  // Exiting is what writes the record, so the snapshot is taken after it and while the world still
  // exists.
  VARN::Varn::ExitGame();
  return world.store.CommittedSnapshot();
}

int64_t At(int y, int mo, int d, int h, int mi) {
  return engine::WallClock::TicksFromCivil(y, mo, d, h, mi, 0);
}

}  // namespace

TEST(StatisticTest, SessionsCountEveryStartAndTheFirstLaunchStays) {
  Disk disk;
  int64_t firstLaunch = 0;
  {
    // The inner scope ends this world before the next one starts, as two separate runs would.
    TestWorld world(Disk{}, At(2025, 4, 1, 23, 50));
    EXPECT_EQ(Statistic().Session(), 1);
    EXPECT_EQ(Statistic().DaysInGame(), 0);
    firstLaunch = static_cast<VARN::MStatistic&>(Statistic()).FirstLaunch();
    disk = Quit(world);
  }
  TestWorld world(disk, At(2025, 4, 2, 0, 5));
  EXPECT_EQ(Statistic().Session(), 2);
  EXPECT_EQ(static_cast<VARN::MStatistic&>(Statistic()).FirstLaunch(), firstLaunch);
  EXPECT_EQ(Statistic().DaysInGame(), 1) << "fifteen minutes, but the next calendar day";
  world.clock.Set(At(2025, 3, 1, 12, 0));
  EXPECT_EQ(Statistic().DaysInGame(), 0) << "a clock set back before the first launch";
}

TEST(StatisticTest, TheGameTimeWatchCountsPlayAcrossSessions) {
  Disk disk;
  {
    TestWorld world;
    world.StepSeconds(90);
    disk = Quit(world);
  }
  // 90 seconds played before and 30 now make 120; the bounds below allow one second either way.
  // Counting the hour between the runs would add 3600.
  TestWorld world(disk, TestWorld::START_TICKS + 3600LL * engine::WallClock::TICKS_PER_SECOND);
  world.StepSeconds(30);
  std::map<std::string, std::string> args{{"level", "3"}};
  // Adds "time" to the map it is given, as text in whole seconds.
  Statistic().SetEnvironmentArgs(args);
  int seconds = std::stoi(args.at("time"));
  EXPECT_GE(seconds, 119);
  EXPECT_LE(seconds, 121) << "game time, not the hour away";
}

TEST(StatisticTest, TheRecordIsWrittenWhileSavingIsSwitchedOff) {
  TestWorld world;
  VARN::Varn::Core()->DisablePreservation();
  Disk disk = Quit(world);
  EXPECT_EQ(engine::Json::parse(disk.at("game_statistic"))["SessionCount"], 1);
}

TEST(StatisticTest, AnUnreadableRecordStartsAgainAndKeepsTheText) {
  // The first text is not valid JSON; the second parses but holds a negative count. Both must lead
  // to session 1, not to a count continued from -3.
  for (std::string text :
       {std::string("{"), std::string(R"({"SessionCount": -3, "FirstLaunchTimestamp": 5,
        "TutorialNumerationIdx": []})")}) {
    TestWorld world(Disk{{"game_statistic", text}}, TestWorld::START_TICKS);
    EXPECT_EQ(Statistic().Session(), 1) << text;
    EXPECT_EQ(world.store.GetString("game_statistic.corrupt").value_or(""), text);
  }
}
