/*
 * Every read and staged write is handed to one StagedPreferences value; only Commit has logic of
 * its own, choosing between nothing to write, a planned failure and marking the staged changes
 * committed.
 */
#include "engine/store/MemoryPreferencesStore.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

MemoryPreferencesStore::MemoryPreferencesStore(std::map<std::string, std::string> committed)
    : _values(std::move(committed)) {}

bool MemoryPreferencesStore::HasKey(const std::string& key) const { return _values.HasKey(key); }

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
  return _values.GetString(key);
}

void MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
  _values.SetString(key, value);
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) { _values.DeleteKey(key); }

void MemoryPreferencesStore::DeleteAll() { _values.DeleteAll(); }

bool MemoryPreferencesStore::Commit() {
  if (!_values.HasPendingChanges()) {
    ++_commitCount;
    return true;
  }
  // Checked after the empty case, so a commit with nothing staged uses up no failure. After
  // FailNextCommits(2), two commits with changes fail and keep them staged; the third succeeds.
  if (_failuresLeft > 0) {
    --_failuresLeft;
    Log::Error("preferences: commit failed (simulated by the in-memory store)");
    return false;
  }
  _values.MarkCommitted();
  ++_commitCount;
  return true;
}

std::vector<std::string> MemoryPreferencesStore::Keys() const { return _values.Keys(); }

const std::map<std::string, std::string>& MemoryPreferencesStore::CommittedSnapshot() const {
  return _values.Committed();
}

}  // namespace engine
