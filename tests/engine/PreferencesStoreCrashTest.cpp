#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "PreferencesStoreTestSupport.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

constexpr int ROUNDS = 40;
constexpr int POLL_LIMIT_MS = 10'000;  // only reached when the child hangs
constexpr int64_t CHILD_COMMIT_LIMIT = 1'000'000;

// Committed state number i. Every key is derived from i, some appear only on odd or even
// states and the text spans several pages, so a commit torn anywhere shows as a mismatch.
Values StateFor(int64_t i) {
  Values state;
  state["n"] = std::to_string(i);
  state["square"] = std::to_string(i * i);
  state[i % 2 == 0 ? "even" : "odd"] = std::to_string(i);
  std::string text;
  const std::string unit = std::to_string(i) + ",";
  while (text.size() < 3000 + static_cast<size_t>(i % 5) * 1000) text += unit;
  state["text"] = text;
  state["constant"] = "kept";
  return state;
}

Values Contents(const PreferencesStore& store) {
  Values contents;
  for (const std::string& key : store.Keys()) contents[key] = store.GetString(key).value_or("");
  return contents;
}

// The child: commits state after state, reporting each number once its commit has returned.
// Every seventh state is written from a DeleteAll, the rest key by key over the previous one.
[[noreturn]] void CommitForever(const fs::path& file, int reportFd) {
  auto store = SqlitePreferencesStore::Open(file);
  if (store == nullptr) _exit(3);
  int64_t i = std::stoll(store->GetString("n").value_or("0"));
  for (int64_t commits = 0; commits < CHILD_COMMIT_LIMIT; ++commits) {
    ++i;
    const Values next = StateFor(i);
    if (i % 7 == 0) {
      store->DeleteAll();
    } else {
      for (const std::string& key : store->Keys()) {
        if (!next.contains(key)) store->DeleteKey(key);
      }
    }
    for (const auto& [key, value] : next) store->SetString(key, value);
    if (!store->Commit()) _exit(4);
    // A closed pipe means the parent is gone: SIGPIPE ends the child.
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
  _exit(6);
}

// Reads the child's reports until `wanted` have arrived (or the pipe closes when wanted < 0).
// Returns false when the child stays silent past the limit.
bool ReadReports(int fd, int wanted, int64_t& lastReported, int& count) {
  while (wanted < 0 || count < wanted) {
    pollfd watch{fd, POLLIN, 0};
    if (poll(&watch, 1, POLL_LIMIT_MS) <= 0) return false;
    int64_t report = 0;
    ssize_t got = read(fd, &report, sizeof report);
    if (got == 0) return wanted < 0;
    // Reports are written whole and are smaller than PIPE_BUF, so they are read whole.
    if (got != static_cast<ssize_t>(sizeof report)) return false;
    lastReported = report;
    ++count;
  }
  return true;
}

// A kill at any moment, inside a commit or between two, leaves exactly one committed state:
// the last one the child saw succeed, or the one whose commit had returned but was not yet
// reported. Nothing is ever taken for damaged.
TEST(PreferencesStoreCrashTest, KillDuringCommitsLeavesLastCommittedState) {
  engine::testing::TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Zero reports kills the child while it opens the store, on the first round even while it
  // creates the file.
  std::uniform_int_distribution<int> reportsBeforeKill(0, 6);
  std::uniform_int_distribution<int> extraMicroseconds(0, 3000);

  int64_t lastState = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      CommitForever(file, fds[1]);
    }
    close(fds[1]);

    int64_t lastReported = lastState;
    int count = 0;
    bool heard = ReadReports(fds[0], reportsBeforeKill(random), lastReported, count);
    // Lands the kill at a random point of the child's next steps, not at a report boundary.
    const auto killAt =
        std::chrono::steady_clock::now() + std::chrono::microseconds(extraMicroseconds(random));
    while (std::chrono::steady_clock::now() < killAt) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ReadReports(fds[0], -1, lastReported, count);
    close(fds[0]);
    ASSERT_TRUE(heard) << "the child stopped reporting";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with exit code " << WEXITSTATUS(status);

    std::string message;
    auto store = SqlitePreferencesStore::Open(file, &message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_EQ(message, "");
    const Values contents = Contents(*store);
    const int64_t state = std::stoll(store->GetString("n").value_or("0"));
    if (state == 0) {
      EXPECT_EQ(contents, Values()) << "nothing committed yet";
    } else {
      EXPECT_EQ(contents, StateFor(state));
    }
    EXPECT_GE(state, lastReported);
    EXPECT_LE(state, lastReported + 1);
    lastState = state;
  }
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace engine
