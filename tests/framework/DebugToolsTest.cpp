/*
 * Tests the in-game console, its log records and the speed cheat. A console line travels in two
 * steps: HandleLogThreaded or the engine log takes it in on whatever thread logs it, and Drain on
 * the main thread moves it into the list that Logs() returns. The console tests therefore drain
 * before they look at that list. The last two tests use the Log record alone, and Cheater against
 * the engine's time scale.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/log/Log.h"
#include "framework/services/debug/Cheater.h"
#include "framework/services/debug/Console.h"
#include "support/TestWorld.h"

namespace {

using VARN::Log;

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { console = world.engine.ActiveScene().Root()->AddComponent<VARN::Console>(); }
  void Line(const std::string& text, Log::Type type = Log::Type::Log) {
    console->HandleLogThreaded(text, "at Frame()", type);
  }
  TestWorld world;
  VARN::Console* console = nullptr;
};

}  // namespace

TEST_F(ConsoleTest, LinesLoggedFromOtherThreadsArriveWholeInOrderAndNoneIsLost) {
  constexpr int THREADS = 4, LINES = 3000;
  std::vector<std::thread> workers;
  for (int t = 0; t < THREADS; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < LINES; ++i)
        engine::Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i) +
                          std::string(40, 'x'));
    });
  // The main thread drains while the workers write, as the console does every frame.
  for (int i = 0; i < 200; ++i) console->Drain();
  // Joined before the last Drain, so no line can arrive after it and the final count is exact.
  for (auto& w : workers) w.join();
  console->Drain();
  // next[t] is the line number expected next from worker t. Workers interleave freely, so order is
  // checked for each one separately.
  std::vector<int> next(THREADS, 0);
  int seen = 0;
  for (const auto& log : console->Logs()) {
    int t = 0, i = 0;
    // The engine may log lines of its own; those do not fit the pattern and are not counted.
    if (std::sscanf(log.message.c_str(), "worker %d line %d", &t, &i) != 2) continue;
    ASSERT_EQ(log.message.size(), log.message.find('x') + 40) << "a line cut or mixed: " << log.message;
    ASSERT_EQ(i, next[t]) << "worker " << t << " out of order";
    ++next[t];
    ++seen;
  }
  EXPECT_EQ(seen, THREADS * LINES);
}

TEST_F(ConsoleTest, RepeatedLinesCollapseIntoOneEntryWithTheirCount) {
  for (int i = 0; i < 5; ++i) Line("truck stuck");
  console->Drain();
  ASSERT_EQ(console->Logs().size(), 1u);
  EXPECT_EQ(console->Logs()[0].count, 5);
  // This one joins the entry of five from the earlier drain. The barrel line starts a second entry
  // and the last truck line a third, since only neighbouring lines collapse.
  Line("truck stuck");
  Line("barrel landed");
  Line("truck stuck");
  console->Drain();
  EXPECT_EQ(console->Logs().size(), 3u);
  Line("truck stuck", Log::Type::Warning);
  console->Drain();
  EXPECT_EQ(console->Logs().size(), 4u) << "the same text of another type is another line";
}

TEST_F(ConsoleTest, ARestrictedConsoleForgetsItsOldestLines) {
  console->restrictLogCount = true;
  for (int i = 0; i <= 1000; ++i) Line("line " + std::to_string(i));
  console->Drain();
  ASSERT_EQ(console->Logs().size(), 1000u);
  EXPECT_EQ(console->Logs().front().message, "line 1");
}

TEST(ConsoleLogTest, OnlyAnExceptionShowsItsStackTraceAndLongTextsAreCut) {
  Log warning{1, "careful", "at Update()", Log::Type::Warning};
  Log exception{1, "boom", "at Update()", Log::Type::Exception};
  EXPECT_EQ(warning.ShownStackTrace(), "");
  EXPECT_EQ(exception.ShownStackTrace(), "at Update()");
  Log huge{1, std::string(20000, 'a'), "", Log::Type::Log};
  EXPECT_EQ(huge.ShownMessage().size(), Log::maxMessageLength);
}

TEST(CheaterTest, ThePaceStepsByTenthsBetweenAFifthAndThreeTimes) {
  TestWorld world;
  VARN::Cheater cheater;
  // A step is 0.3 and the result is held within 0.2 and 3: 2.9 up would give 3.2 and stops at 3,
  // 0.4 down would give 0.1 and stops at 0.2.
  struct Case {
    float from;
    bool up;
    float to;
  } cases[] = {{1, true, 1.3f}, {2.9f, true, 3}, {3, true, 3}, {1, false, 0.7f},
               {0.4f, false, 0.2f}, {0.2f, false, 0.2f}};
  for (const auto& c : cases) {
    world.engine.SetTimeScale(c.from);
    if (c.up)
      cheater.SetSpeedUp();
    else
      cheater.SetSpeedDown();
    EXPECT_NEAR(world.engine.TimeScale(), c.to, 1e-4) << c.from << (c.up ? " up" : " down");
  }
  cheater.SetSpeedNormal();
  EXPECT_EQ(world.engine.TimeScale(), 1);
}
