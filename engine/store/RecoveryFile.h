#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace engine {

// The last resort of a save that could not be committed: the staged records written to a
// file beside the store, merged back into the store at the next start before anything reads
// it. The file is JSON, {"ClearsAll": bool, "Records": {key: text or null for a deletion}}, and
// is replaced atomically (temporary file, sync, rename), so a crash leaves the old or the new.
class RecoveryFile {
 public:
  // "<store file>.recovery.json".
  static std::filesystem::path PathFor(const std::filesystem::path& storeFile);

  // Writes what `store` has staged over its committed values.
  static bool Write(const std::filesystem::path& file, const PreferencesStore& store,
                    std::string& error);

  // The final commit of a session: tries `attempts` times, sleeping `sleepMs(ms)` between tries
  // (50 ms, then twice as long each time), then writes the staged records to `file`. True when
  // the store committed. Otherwise `message` says where the progress is: in `file`, or, when
  // even that failed, that it is lost and why.
  static bool CommitOrWrite(PreferencesStore& store, const std::filesystem::path& file,
                            int attempts, const std::function<void(int)>& sleepMs,
                            std::string& message);

  enum class MergeResult {
    None,        // no file: nothing to do
    Merged,      // applied and committed; the file is gone
    Staged,      // applied, but the commit failed: the file stays until a commit succeeds
    Unreadable,  // not a recovery file of ours: moved aside as "<file>.corrupt-<n>", unused
  };
  // Applies the file's records to `store` and commits them. `message` says what happened and
  // where the file is whenever the result is not None.
  static MergeResult Merge(const std::filesystem::path& file, PreferencesStore& store,
                           std::string& message);
};

}  // namespace engine
