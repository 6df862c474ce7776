/*
 * Checks the timer service, whose events count down and announce their end and whose watches count
 * up. Time reaches it by three routes: ticks, the wall clock while the game is out of focus, and
 * the wall clock between two sessions. Running global timers take all three, the others only
 * ticks. Tests over several sessions carry the committed store and the clock of one TestWorld into
 * the next and compare the seconds left, which shows time that was lost or counted twice.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/TimeManager.h"
#include "support/TestWorld.h"

namespace {

// Keeps every announcement in order, repeats included, so a test can count how often an event was
// reported.
struct EndLog {
  std::vector<std::string> ids;
  void OnEnd(const std::string& id) { ids.push_back(id); }
};

VARN::ITimeManager& Timers() { return *VARN::Varn::Core()->Time(); }
// Gives access to CheckTime, with which a test ticks the service by an exact amount without
// stepping the world.
auto& Service() { return static_cast<VARN::TimeManager&>(Timers()); }

TEST(TimeManagerTest, ZeroSecondEventCompletesOnTheNextTickAndIsAnnouncedEachTick) {
  TestWorld world;
  EndLog log;
  Timers().OnEventEnd().Add(&log, &EndLog::OnEnd);
  // The two flags say whether the event is global and whether it is saved, in that order.
  ASSERT_TRUE(Timers().RegisterEvent("zero", 0, false, false));
  EXPECT_FALSE(Timers().RegisterEvent("zero", 5, false, false)) << "a live ID is refused";
  Service().CheckTime(1.0f);
  Service().CheckTime(1.0f);
  EXPECT_EQ(log.ids, (std::vector<std::string>{"zero", "zero"}));
  EXPECT_FALSE(Timers().SetPauseEvent("zero", true)) << "a completed event cannot pause";
  // The log is a local variable, so its handler must leave the event before the test returns.
  Timers().OnEventEnd().Remove(&log, &EndLog::OnEnd);
}

TEST(TimeManagerTest, EventOfExactlyOnePeriodCompletesInThatTick) {
  TestWorld world;
  EndLog log;
  Timers().OnEventEnd().Add(&log, &EndLog::OnEnd);
  Timers().RegisterEvent("one", 1, false, false);
  // 1 - 1 = 0 has to complete within this tick and not wait for the next one.
  Service().CheckTime(1.0f);
  EXPECT_EQ(log.ids, std::vector<std::string>{"one"});
  EXPECT_EQ(Timers().GetRemainingTimeEvent("one"), 0);
  Timers().OnEventEnd().Remove(&log, &EndLog::OnEnd);
}

TEST(TimeManagerTest, ServiceTicksWithTheCustomPeriodOfTheRoot) {
  TestWorld world;
  Timers().RegisterEvent("e", 10, false, false);
  Timers().RegisterWatch("w", false, false);
  // Three seconds of stepping must arrive as three seconds of ticks: 10 - 3 = 7 for the event and
  // 3 for the watch.
  world.StepSeconds(3.0);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), 7);
  EXPECT_EQ(Timers().GetLastTimeWatch("w"), 3);
}

TEST(TimeManagerTest, NonForcedUnregisterHidesAtOnceAndTheNextTickRemoves) {
  TestWorld world;
  Timers().RegisterEvent("e", 30, true, true);
  engine::Application::NotifyFocus(false);  // persists it
  engine::Application::NotifyFocus(true);
  Timers().UnRegisterEvent("e", false);
  EXPECT_FALSE(Timers().IsExistEvent("e"));
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), -1);
  // The hidden entry is still in the list until the next tick, so the check for a live ID has to
  // pass over it.
  ASSERT_TRUE(Timers().RegisterEvent("e", 50, true, true)) << "the old entry no longer counts";
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), 50) << "the new event answers for itself";
  Service().CheckTime(1.0f);
  // The tick drops the old entry and counts the new one down from 50; the old one would have given
  // 29.
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), 49);
  VARN::Varn::Core()->Save(true, false);
  const std::string saved = world.store.CommittedSnapshot().at("time");
  EXPECT_EQ(saved.find("\"ID\":\"e\""), std::string::npos)
      << "every persisted record with the removed ID is gone until the next focus loss";
}

TEST(TimeManagerTest, ForcedUnregisterRemovesEverywhereAtOnce) {
  TestWorld world;
  Timers().RegisterEvent("e", 30, true, true);
  Timers().UnRegisterEvent("e", true);
  EXPECT_FALSE(Timers().IsExistEvent("e"));
  // Unknown IDs are tolerated: removing them does nothing, time queries answer -1 and pause calls
  // answer false.
  Timers().UnRegisterEvent("unknown", true);
  Timers().UnRegisterWatch("unknown");
  EXPECT_EQ(Timers().GetLastTimeWatch("unknown"), -1);
  EXPECT_FALSE(Timers().SetPauseWatch("unknown", true));
  EXPECT_FALSE(Timers().IsPauseEvent("unknown"));
}

TEST(TimeManagerTest, FractionsAccumulateAndQueriesTruncate) {
  TestWorld world;
  Timers().RegisterEvent("e", 60, false, false);
  // 60 - 0.1 leaves 59.9, which the query cuts to 59. Whole seconds are only the outside view; the
  // fraction is kept.
  Service().CheckTime(0.1f);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), 59);
}

struct OfflineCase {
  const char* name;
  bool global;
  bool paused;
  int64_t expected;
};

TEST(TimeManagerTest, OfflineTimeReachesRunningGlobalTimersAcrossARestart) {
  // 40 seconds pass between the sessions, so only the running global event drops, from 100 to 60.
  const OfflineCase cases[] = {
      {"global", true, false, 60},
      {"game", false, false, 100},
      {"paused", true, true, 100},
  };
  std::map<std::string, std::string> disk;
  int64_t closedAt = 0;
  {
    TestWorld world;
    for (const auto& c : cases) {
      Timers().RegisterEvent(c.name, 100, c.global, true);
      if (c.paused) Timers().SetPauseEvent(c.name, true);
    }
    Timers().RegisterWatch("kept", true, true);
    Timers().RegisterWatch("dropped", true, false);
    VARN::Varn::ExitGame();
    disk = world.store.CommittedSnapshot();
    closedAt = world.clock.NowTicks();
  }
  TestWorld later(disk, closedAt + 40 * engine::WallClock::TICKS_PER_SECOND);
  for (const auto& c : cases)
    EXPECT_EQ(Timers().GetRemainingTimeEvent(c.name), c.expected) << c.name;
  EXPECT_TRUE(Timers().IsPauseEvent("paused")) << "a paused event comes back paused";
  EXPECT_EQ(Timers().GetLastTimeWatch("kept"), 40);
  // Registered as not to be saved, so the new session does not know it.
  EXPECT_FALSE(Timers().IsExistWatch("dropped"));
}

TEST(TimeManagerTest, CompletedEventComesBackActiveAndIsAnnouncedAgain) {
  std::map<std::string, std::string> disk;
  int64_t closedAt = 0;
  {
    TestWorld world;
    Timers().RegisterEvent("done", 0, true, true);
    Service().CheckTime(1.0f);
    VARN::Varn::ExitGame();
    disk = world.store.CommittedSnapshot();
    closedAt = world.clock.NowTicks();
  }
  // The clock has not moved since the exit, so no offline time plays a part here.
  TestWorld later(disk, closedAt);
  EndLog log;
  Timers().OnEventEnd().Add(&log, &EndLog::OnEnd);
  // Doubles as a probe of the state, because a completed event refuses any pause call.
  EXPECT_TRUE(Timers().SetPauseEvent("done", false)) << "restored as active, not completed";
  Service().CheckTime(1.0f);
  EXPECT_EQ(log.ids, std::vector<std::string>{"done"});
  Timers().OnEventEnd().Remove(&log, &EndLog::OnEnd);
}

TEST(TimeManagerTest, FocusAwayAppliesWallClockToGlobalTimersOnly) {
  TestWorld world;
  Timers().RegisterEvent("g", 100, true, false);
  Timers().RegisterEvent("t", 100, false, false);
  // Only the wall clock moves while the game is away: 100 - 30 = 70 for the global event and
  // nothing for the other.
  world.FocusAway(30);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 70);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("t"), 100);
  world.StepSeconds(1.0);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("t"), 99) << "ticking resumes after focus returns";
}

TEST(TimeManagerTest, AClockSetBackAndForwardAgainCountsOnlyTheRealAbsence) {
  TestWorld world;
  Timers().RegisterEvent("g", 100, true, false);
  Timers().RegisterWatch("w", true, false);
  world.FocusAway(-3600);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 100) << "a clock set back counts as no time";
  EXPECT_EQ(Timers().GetLastTimeWatch("w"), 0);
  // The clock ends 30 seconds after the start. Counting from the set-back time would charge 3630
  // seconds and finish the event, so the service has to measure from the latest time it has
  // already counted.
  world.FocusAway(3600 + 30);  // set right again after 30 real seconds away
  EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 70);
  EXPECT_EQ(Timers().GetLastTimeWatch("w"), 30);
}

TEST(TimeManagerTest, RestartLeavesTheTickAndFocusEvents) {
  TestWorld world;
  Timers().RegisterEvent("e", 10, false, false);
  // Goes to the core directly and only shuts down; no new service is started that could take over
  // the ticking.
  VARN::Varn::Core()->RestartGame(false);
  world.StepSeconds(3.0);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("e"), 10) << "the live list is kept but no longer ticks";
}

}  // namespace

namespace {

constexpr int64_t SECOND = engine::WallClock::TICKS_PER_SECOND;

// The global timer a session left, and what the next one reads.
struct Session {
  // The committed store of the session that ended.
  std::map<std::string, std::string> disk;
  // The clock at its end, in ticks; the next world starts from here plus the time away.
  int64_t endedAt = 0;
};

TEST(TimeManagerTest, GlobalTimersCountEverySecondOnceWhateverEndsTheSession) {
  // A save during play, then a crash: no focus loss ever stamped the saved times.
  Session crashed;
  {
    TestWorld world;
    Timers().RegisterEvent("g", 100, true, true);
    world.FocusAway(0);  // the event joins the saved list
    world.StepSeconds(30);
    VARN::Varn::Core()->Save(true, true);  // a scene change's save
    // Taken right after the save and without an exit, as a crash would leave things. The save must
    // store the current time: with the stamp from the focus loss, the 30 seconds played would be
    // charged again and leave 30 instead of 60.
    crashed = {world.store.CommittedSnapshot(), world.clock.NowTicks()};
  }
  {
    TestWorld later(crashed.disk, crashed.endedAt + 10 * SECOND);
    EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 60) << "30 played, then 10 away";
  }

  // The window closed while the game was hidden: the hidden time before the close counts too.
  Session closedHidden;
  {
    TestWorld world;
    Timers().RegisterEvent("g", 100, true, true);
    // Focus never returns in this session, so the 20 hidden seconds can only be counted by the
    // exit itself.
    engine::Application::NotifyFocus(false);
    world.clock.AdvanceSeconds(20);
    VARN::Varn::ExitGame();
    closedHidden = {world.store.CommittedSnapshot(), world.clock.NowTicks()};
  }
  {
    TestWorld later(closedHidden.disk, closedHidden.endedAt + 10 * SECOND);
    EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 70) << "20 hidden, then 10 closed";
    // And back and forth once more within the session: each away span counts once.
    later.FocusAway(5);
    later.FocusAway(5);
    // 70 - 5 - 5 = 60. A span measured from the first focus loss, or from the session start, would
    // take off more.
    EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 60);
  }
}

TEST(TimeManagerTest, AFocusLossBeforeTheRootStartedPaysNoSecondOfflineTime) {
  // Builds the world without starting the framework, so that the store can be filled first.
  TestWorld world(false);
  // The saved time lies 40 seconds before the start of the clock, so starting up must bring the
  // event from 100 to 60.
  world.store.SetString(
      "time",
      R"({"Events": [{"ID": "g", "Time": 100, "TimeType": 0, "IsSave": true, "IsPaused": false,
           "State": 0}], "Watches": [], "SaveTimestamp": )" +
          std::to_string(TestWorld::START_TICKS - 40 * SECOND) + "}");
  world.store.Commit();
  engine::Application::NotifyFocus(false);  // before the framework exists: nobody hears it
  VARN::Varn::BuildUp();
  world.Step();
  ASSERT_TRUE(VARN::Varn::IsInitialized());
  EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 60) << "the 40 s closed, counted at start";
  // The service never saw the matching loss of focus. A return without one must not charge the
  // time since the saved stamp again, which would leave 20.
  engine::Application::NotifyFocus(true);
  EXPECT_EQ(Timers().GetRemainingTimeEvent("g"), 60) << "and not once more on the return";
}

TEST(TimeManagerTest, UnregisterRegisterUnregisterRemovesTheNewEventToo) {
  TestWorld world;
  EndLog log;
  Timers().OnEventEnd().Add(&log, &EndLog::OnEnd);
  Timers().RegisterEvent("e", 1, false, false);
  Timers().UnRegisterEvent("e", false);
  Timers().RegisterEvent("e", 1, false, false);
  // Two entries now share the ID, one of them already hidden. This call has to mark the live one,
  // not find the hidden one and stop there.
  Timers().UnRegisterEvent("e", false);
  EXPECT_FALSE(Timers().IsExistEvent("e"));
  // An entry that survived would complete on the first tick, since one second is all it has, and
  // would show up in the log.
  Service().CheckTime(1.0f);
  Service().CheckTime(1.0f);
  EXPECT_TRUE(log.ids.empty()) << "neither entry survived to complete";
  EXPECT_FALSE(Timers().IsExistEvent("e"));
  Timers().OnEventEnd().Remove(&log, &EndLog::OnEnd);
}

}  // namespace
