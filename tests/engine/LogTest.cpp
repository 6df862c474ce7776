/*
 * Registers callbacks on the process-wide log and compares the lines they receive with those sent,
 * from several threads at once and for exceptions and asserts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace {

TEST(LogTest, CallbacksReceiveLinesFromAnyThread) {
  // The echo setting belongs to the whole process, so it is switched back at the end.
  engine::Log::SetEchoToStderr(false);
  // Atomic because the callback may run on four threads at once.
  std::atomic<int> warnings{0};
  int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& text) {
    if (type == engine::LogType::Warning && text == "w") ++warnings;
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) engine::Log::Warning("w");
    });
  for (auto& t : threads) t.join();
  engine::Log::RemoveCallback(id);
  // Sent after the removal, so it must not count: 4 threads times 250 lines stay at 1000.
  engine::Log::Warning("w");
  EXPECT_EQ(warnings.load(), 1000);
  engine::Log::SetEchoToStderr(true);
}

TEST(LogTest, ExceptionsCarryAStackTraceAndFailedAssertsLog) {
  engine::Log::SetEchoToStderr(false);
  std::vector<std::pair<engine::LogType, std::string>> lines;
  int id = engine::Log::AddCallback(
      [&](engine::LogType type, const std::string& text) { lines.emplace_back(type, text); });
  engine::Log::Exception("boom");
  engine::Log::Assert(true, "fine");
  engine::Log::Assert(false, "broken");
  engine::Log::RemoveCallback(id);
  // The assert that held logs nothing, which leaves two lines. Stops here otherwise, before the
  // indexing below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, engine::LogType::Exception);
  EXPECT_EQ(lines[0].second.rfind("boom\n  at ", 0), 0u) << lines[0].second;
  EXPECT_EQ(lines[1], std::make_pair(engine::LogType::Assert, std::string("broken")));
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
