#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferencesStore.h"
#include "engine/store/StagedPreferences.h"

namespace engine {

// The test double of the preferences store: the same staging and commit semantics as the
// SQLite store, with "the disk" kept in memory where a test can look at it.
class MemoryPreferencesStore final : public PreferencesStore {
 public:
  MemoryPreferencesStore() = default;
  // Starts as if these values had been committed in an earlier session.
  explicit MemoryPreferencesStore(std::map<std::string, std::string> committed);

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Commit() override;
  std::vector<std::string> Keys() const override;
  const StagedPreferences& Staged() const override { return _values; }

  // What a new session would read: the values as of the last successful commit.
  const std::map<std::string, std::string>& CommittedSnapshot() const;
  // Successful Commit calls, including those that had nothing to write.
  int CommitCount() const { return _commitCount; }
  // The next `count` Commit calls that have something to write fail the way a disk error would.
  void FailNextCommits(int count) { _failuresLeft = count; }

 private:
  StagedPreferences _values;
  int _commitCount = 0;
  int _failuresLeft = 0;
};

}  // namespace engine
