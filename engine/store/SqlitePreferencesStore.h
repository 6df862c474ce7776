#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferencesStore.h"
#include "engine/store/StagedPreferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preferences store in one SQLite file (write-ahead log, full sync): a commit that returned
// true survives a crash or a power loss, and one cut short leaves the previous commit intact.
// Every value is held in memory from Open on, so reads never touch the disk.
class SqlitePreferencesStore final : public PreferencesStore {
 public:
  // Opens the store at `file`, creating it and its folder when missing. A file that is not a
  // usable store is moved aside (with its -wal and -shm files) as "<file>.corrupt-<UTC time>" and
  // a new, empty store takes its place. Returns nullptr only when no store can be had at all.
  // `message`, when given, receives why Open failed or what it moved aside; empty otherwise.
  static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file,
                                                      std::string* message = nullptr);

  // Staged changes that were never committed are dropped.
  ~SqlitePreferencesStore() override;
  SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
  SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Commit() override;
  std::vector<std::string> Keys() const override;
  const StagedPreferences& Staged() const override { return _values; }

  const std::filesystem::path& File() const { return _file; }
  // Where Open moved an unusable file to; empty when the file opened as it was.
  const std::filesystem::path& MovedAsideTo() const { return _movedAside; }

  // The committed records of the store at `file`, read without changing anything beside it: no
  // folder or file is created, nothing is moved aside, no log is checkpointed. Nothing, with
  // `error` set, when there is no store there or it is damaged or not ours.
  static std::optional<StagedPreferences::Values> ReadFile(const std::filesystem::path& file,
                                                           std::string& error);

  // Copies the committed state into a new database at `target` through SQLite's online backup
  // (consistent even while this connection writes), by way of a temporary file renamed into
  // place once synced.
  bool BackupTo(const std::filesystem::path& target, std::string& error);
  // Replaces the whole store with the database at `backup`, which must open and pass the same
  // checks as a store does. Staged changes are dropped. On failure nothing changes.
  bool RestoreFrom(const std::filesystem::path& backup, std::string& error);

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  enum class OpenResult { Opened, Unusable, Failed };

  SqlitePreferencesStore() = default;
  // Opens and validates the file into this object. Unusable means the file is damaged or not
  // ours and may be moved aside; Failed means it could not be reached and must be left alone.
  OpenResult Connect(std::string& reason);
  // Runs the statements of one commit; the caller rolls back when it fails.
  bool WriteChanges(std::string& error);

  std::filesystem::path _file;
  std::filesystem::path _movedAside;
  Database _database;
  Statement _begin;
  Statement _commit;
  Statement _rollback;
  Statement _upsert;
  Statement _delete;
  Statement _deleteAll;
  StagedPreferences _values;
};

}  // namespace engine
