#pragma once
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/store/SqlitePreferencesStore.h"

// The data folder of the game as the program handles it around a session: the store, the
// recovery file of a session whose last save failed, and the backups.
class SaveFolder {
 public:
  explicit SaveFolder(std::filesystem::path dataDir);

  std::filesystem::path StoreFile() const { return _dataDir / "prefs.sqlite3"; }

  // --dump-save: every stored key with its JSON value as one JSON object, read without
  // changing anything in the folder. A text that is not JSON (or nests too deep to print) is
  // shown as a string, bytes that are not UTF-8 written as \xNN. Returns the exit code.
  int Dump(std::ostream& out, std::ostream& err) const;
  // --list-backups: one line per backup, newest (1) first. Returns the exit code.
  int ListBackups(std::ostream& out, std::ostream& err) const;
  // --restore-backup N: keeps the current store as a backup of its own, then restores backup
  // N of the list. Returns the exit code.
  int RestoreBackup(int number, std::ostream& out, std::ostream& err) const;

  // The store for a session, with everything done that must happen before anything reads it:
  // a damaged store is replaced by the newest good backup, progress left in a recovery file
  // by the last session is merged, and a store that opened cleanly is backed up. Each of these
  // that the player must know of is posted as a save notice. Null (with `error`) when no store
  // can be had.
  std::unique_ptr<engine::SqlitePreferencesStore> OpenForPlay(std::string& error) const;

  // The end of a session: commits what is still staged (retrying a few times), else writes it
  // to the recovery file. The exit code: 0, or 3 with the message on `err` saying where the
  // progress is.
  int Finish(engine::SqlitePreferencesStore& store, std::ostream& err) const;

  static constexpr int EXIT_SAVE_FAILED = 3;

 private:
  std::filesystem::path _dataDir;
};
