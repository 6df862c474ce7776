#include "engine/store/SqlitePreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only another connection's checkpoint or recovery should ever hold the lock, and briefly; a
// second process writing the same store is a bug that this must not hide by waiting long.
constexpr int BUSY_TIMEOUT_MS = 200;

// SQLite treats a primary key that is not an INTEGER as nullable unless told otherwise.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm"};

using ScratchStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

std::string Quoted(const fs::path& file) {
  // Appended piece by piece: GCC 12 flags "'" + text + "'" with a false -Wrestrict at -O2.
  std::string quoted = "'";
  quoted += file.string();
  quoted += '\'';
  return quoted;
}

std::string ErrorText(sqlite3* database, int code) {
  if (database == nullptr) return sqlite3_errstr(code);
  return sqlite3_errmsg(database);
}

// Damage to the file itself; anything else (locked, unreadable, out of memory) says nothing
// about the file, which must then stay where it is.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

// Runs fixed SQL (no caller data) and hands each row to `onRow`; returns the SQLite result.
template <typename OnRow>
int ForEachRow(sqlite3* database, const char* sql, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  ScratchStatement statement(raw, &sqlite3_finalize);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Steps a prepared statement once and leaves it ready for the next use.
bool Step(sqlite3_stmt* statement, std::string& error) {
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW)
    error = sqlite3_errmsg(sqlite3_db_handle(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // Static: the text outlives the step, and Step clears the bindings right after it.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

struct Column {
  std::string name;
  std::string type;
  bool notNull = false;
  int primaryKeyIndex = 0;
};

bool IsOurTable(const std::vector<Column>& columns) {
  auto isText = [](const std::string& type) {
    return type.size() == 4 && (type[0] | 0x20) == 't' && (type[1] | 0x20) == 'e' &&
           (type[2] | 0x20) == 'x' && (type[3] | 0x20) == 't';
  };
  return columns.size() == 2 && columns[0].name == "key" && isText(columns[0].type) &&
         columns[0].primaryKeyIndex == 1 && columns[1].name == "value" && isText(columns[1].type) &&
         columns[1].notNull;
}

// SQLite deletes a write-ahead log whose database file is empty or missing. Such a log may hold
// the only copy of the last commits, so the pair is treated as damaged and kept.
bool IsOrphanLog(const fs::path& file) {
  std::error_code error;
  auto logSize = fs::file_size(WithSuffix(file, "-wal"), error);
  if (error || logSize == 0) return false;
  auto size = fs::file_size(file, error);
  return error || size == 0;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool AnyExists(const fs::path& file) {
  std::error_code error;
  if (fs::exists(file, error)) return true;
  for (const char* suffix : COMPANION_SUFFIXES) {
    if (fs::exists(WithSuffix(file, suffix), error)) return true;
  }
  return false;
}

// Renames `file` and its companions to a free "<file>.corrupt-<stamp>" name, keeping every byte.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& problem) {
  const std::string stamp = ".corrupt-" + UtcStamp();
  aside = WithSuffix(file, stamp);
  for (int attempt = 2; AnyExists(aside); ++attempt) {
    aside = WithSuffix(file, stamp + "-" + std::to_string(attempt));
  }
  std::error_code error;
  // The companions go first: a log left beside a missing database file would be deleted by the
  // next open, while a database file left behind alone is only moved aside again.
  for (const char* suffix : COMPANION_SUFFIXES) {
    fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(from, error)) continue;
    fs::rename(from, WithSuffix(aside, suffix), error);
    if (error) {
      problem = "cannot rename " + Quoted(from) + ": " + error.message();
      return false;
    }
  }
  if (fs::exists(file, error)) {
    fs::rename(file, aside, error);
    if (error) {
      problem = "cannot rename " + Quoted(file) + ": " + error.message();
      return false;
    }
  }
  return true;
}

// Reads every row by the text of its key. SQLite keeps a BLOB or a number apart from the text
// with the same bytes, so two rows can map to one key; the game only ever writes text keys, so
// the text row is the one it wrote last and wins. A shadowed foreign row stays in the file
// untouched (nothing is lost) and is named in the log.
int ReadRows(sqlite3* database, const fs::path& file, StagedPreferences::Values& values) {
  std::map<std::string, bool> fromText;
  int code = ForEachRow(
      database, "SELECT CAST(key AS TEXT), typeof(key) = 'text', value FROM preferences",
      [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
          Log::Warning("preferences: " + Quoted(file) + " holds a row without a key; ignored");
          return;
        }
        std::string key = ColumnText(row, 0);
        const bool isText = sqlite3_column_int(row, 1) != 0;
        auto known = fromText.find(key);
        if (known != fromText.end()) {
          Log::Warning("preferences: " + Quoted(file) + " holds two rows for the key \"" + key +
                       "\"; keeping the " + (isText || known->second ? "text" : "later") +
                       " one, the other stays in the file");
          if (known->second && !isText) return;
        }
        fromText[key] = isText;
        values[key] = ColumnText(row, 2);
      });
  return code;
}

// "file:" URI of a path, with the characters that URIs give a meaning escaped.
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

// A connection that reads a store and leaves every file beside it as it was. SQLite would
// create "-wal" and "-shm" files beside a database in WAL mode even for a read-only connection,
// so a store closed cleanly (no log) is opened as immutable, and one with a log (a crash, or a
// game running) is read from a private copy of the pair.
class ReadOnlyConnection {
 public:
  ReadOnlyConnection() = default;
  ReadOnlyConnection(const ReadOnlyConnection&) = delete;
  ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;
  ~ReadOnlyConnection() {
    if (_database) sqlite3_close_v2(_database);
    std::error_code ignored;
    if (!_copyFolder.empty()) fs::remove_all(_copyFolder, ignored);
  }

  bool Open(const fs::path& file, std::string& error) {
    std::error_code fsError;
    if (!fs::is_regular_file(file, fsError)) {
      error = "no store at " + Quoted(file);
      return false;
    }
    const fs::path log = WithSuffix(file, "-wal");
    const bool hasLog = fs::exists(log, fsError) && fs::file_size(log, fsError) > 0;
    std::string uri;
    if (hasLog) {
      std::string pattern = (fs::temp_directory_path() / "fuelhub-read-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder for a copy of the store: " + std::string(strerror(errno));
        return false;
      }
      _copyFolder = pattern;
      const fs::path copy = _copyFolder / "prefs.sqlite3";
      fs::copy_file(file, copy, fsError);
      if (!fsError) fs::copy_file(log, WithSuffix(copy, "-wal"), fsError);
      if (fsError) {
        error = "cannot copy the store to read it: " + fsError.message();
        return false;
      }
      uri = FileUri(copy) + "?mode=ro";
    } else {
      uri = FileUri(file) + "?mode=ro&immutable=1";
    }
    int code =
        sqlite3_open_v2(uri.c_str(), &_database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
      error = ErrorText(_database, code);
      return false;
    }
    sqlite3_busy_timeout(_database, BUSY_TIMEOUT_MS);
    return true;
  }

  sqlite3* Get() const { return _database; }

 private:
  sqlite3* _database = nullptr;
  fs::path _copyFolder;
};

// The checks a store must pass before it is read: the file is sound and its table is ours.
bool CheckStore(sqlite3* database, std::string& error) {
  std::vector<std::string> problems;
  int code = ForEachRow(database, "PRAGMA quick_check",
                        [&](sqlite3_stmt* row) { problems.push_back(ColumnText(row, 0)); });
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(database);
    return false;
  }
  if (problems.size() != 1 || problems[0] != "ok") {
    error = "integrity check failed";
    return false;
  }
  std::vector<Column> columns;
  code = ForEachRow(database, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* row) {
    columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0,
                       sqlite3_column_int(row, 5)});
  });
  if (code != SQLITE_OK || !IsOurTable(columns)) {
    error = code != SQLITE_OK ? sqlite3_errmsg(database) : "it holds no preferences table of ours";
    return false;
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Runs a whole online backup from `from` into `to`; false with `error` set on failure.
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (backup == nullptr) {
    error = sqlite3_errmsg(to);
    return false;
  }
  int code = SQLITE_OK;
  // Another connection holding a lock for a moment is retried a few times, not waited out.
  for (int attempt = 0; attempt < 20; ++attempt) {
    code = sqlite3_backup_step(backup, -1);
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
    sqlite3_sleep(10);
  }
  sqlite3_backup_finish(backup);
  if (code != SQLITE_DONE) {
    error = sqlite3_errstr(code);
    return false;
  }
  code = sqlite3_errcode(to);
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(to);
    return false;
  }
  return true;
}

}  // namespace

std::optional<StagedPreferences::Values> SqlitePreferencesStore::ReadFile(const fs::path& file,
                                                                          std::string& error) {
  ReadOnlyConnection connection;
  if (!connection.Open(file, error)) return std::nullopt;
  sqlite3* raw = connection.Get();
  if (!CheckStore(raw, error)) return std::nullopt;
  StagedPreferences::Values values;
  int code = ReadRows(raw, file, values);
  if (code != SQLITE_OK) {
    error = ErrorText(raw, code);
    return std::nullopt;
  }
  return values;
}

bool SqlitePreferencesStore::BackupTo(const fs::path& target, std::string& error) {
  std::error_code fsError;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), fsError);
  if (fsError) {
    error = "cannot create " + Quoted(target.parent_path()) + ": " + fsError.message();
    return false;
  }
  const fs::path temporary = WithSuffix(target, ".tmp");
  fs::remove(temporary, fsError);
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database copy(raw);
  if (code != SQLITE_OK) {
    error = ErrorText(raw, code);
    return false;
  }
  // A backup is one file: the copy keeps a rollback journal so nothing lives beside it.
  sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  bool ok = CopyDatabase(_database.get(), raw, error);
  if (ok) {
    // The source is in WAL mode, and the copy takes its header: set the copy back to one file.
    sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  }
  copy.reset();
  if (ok) {
    fs::rename(temporary, target, fsError);
    if (fsError) {
      error = "cannot rename " + Quoted(temporary) + ": " + fsError.message();
      ok = false;
    } else {
      SyncFolder(target.parent_path());
    }
  }
  if (!ok) {
    fs::remove(temporary, fsError);
    fs::remove(WithSuffix(temporary, "-journal"), fsError);
  }
  return ok;
}

bool SqlitePreferencesStore::RestoreFrom(const fs::path& backup, std::string& error) {
  ReadOnlyConnection source;
  if (!source.Open(backup, error)) return false;
  sqlite3* raw = source.Get();
  if (!CheckStore(raw, error)) return false;
  if (!CopyDatabase(raw, _database.get(), error)) return false;
  StagedPreferences::Values values;
  int code = ReadRows(_database.get(), _file, values);
  if (code != SQLITE_OK) {
    error = ErrorText(_database.get(), code);
    return false;
  }
  _values = StagedPreferences(std::move(values));
  return true;
}

void SqlitePreferencesStore::Closer::operator()(sqlite3* database) const {
  sqlite3_close_v2(database);
}

void SqlitePreferencesStore::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferencesStore::~SqlitePreferencesStore() = default;

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::Open(const fs::path& file,
                                                                     std::string* message) {
  auto tell = [message](std::string text) {
    if (message != nullptr) *message = std::move(text);
  };
  auto fail = [&](std::string text) {
    Log::Error(text);
    tell(std::move(text));
    return nullptr;
  };
  tell({});

  std::error_code error;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), error);
    if (error) {
      return fail("preferences: cannot create the folder " + Quoted(file.parent_path()) + ": " +
                  error.message());
    }
  }

  std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore());
  store->_file = file;
  std::string reason;
  OpenResult result = OpenResult::Unusable;
  if (IsOrphanLog(file)) {
    reason = "its database file is empty or missing beside a write-ahead log";
  } else {
    result = store->Connect(reason);
  }
  if (result == OpenResult::Opened) return store;
  if (result == OpenResult::Failed) {
    return fail("preferences: cannot open " + Quoted(file) + ": " + reason);
  }

  // The file must be closed before it can be moved.
  store.reset(new SqlitePreferencesStore());
  store->_file = file;
  fs::path aside;
  std::string problem;
  if (!MoveAside(file, aside, problem)) {
    return fail("preferences: " + Quoted(file) + " is unusable (" + reason +
                ") and could not be moved aside: " + problem);
  }
  std::string warning = "preferences: " + Quoted(file) + " was unusable (" + reason +
                        "); moved it aside to " + Quoted(aside) + " and started an empty store";
  Log::Warning(warning);
  if (store->Connect(reason) != OpenResult::Opened) {
    return fail(warning + ", but the empty store cannot be created: " + reason);
  }
  store->_movedAside = aside;
  tell(std::move(warning));
  return store;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::Connect(std::string& reason) {
  auto failure = [&](int code) {
    reason = ErrorText(_database.get(), code);
    return IsDamage(code) ? OpenResult::Unusable : OpenResult::Failed;
  };

  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  _database.reset(raw);
  if (code != SQLITE_OK) return failure(code);
  sqlite3* database = _database.get();
  // Until the file is known to be good, closing must not checkpoint the log into it: a damaged
  // file is moved aside exactly as it was found.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);

  std::vector<std::string> problems;
  code = ForEachRow(database, "PRAGMA quick_check",
                    [&](sqlite3_stmt* row) { problems.push_back(ColumnText(row, 0)); });
  if (code != SQLITE_OK) return failure(code);
  if (problems.size() != 1 || problems[0] != "ok") {
    // The report can run to many lines: the log gets its start on one line, and the check can
    // be run again on the moved-aside file for the rest.
    std::string report = problems.empty() ? "no answer" : problems[0];
    std::replace(report.begin(), report.end(), '\n', ' ');
    if (report.size() > 200) report = report.substr(0, 200) + "...";
    reason = "integrity check: " + report;
    return OpenResult::Unusable;
  }

  int objects = 0;
  code = ForEachRow(database, "SELECT count(*) FROM sqlite_master",
                    [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
  if (code != SQLITE_OK) return failure(code);
  std::vector<Column> columns;
  code = ForEachRow(database, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* row) {
    columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0,
                       sqlite3_column_int(row, 5)});
  });
  if (code != SQLITE_OK) return failure(code);
  const bool create = columns.empty();
  if (create && objects != 0) {
    reason = "it holds other tables but no preferences table";
    return OpenResult::Unusable;
  }
  if (!create && !IsOurTable(columns)) {
    reason = "its preferences table is not (key TEXT PRIMARY KEY, value TEXT NOT NULL)";
    return OpenResult::Unusable;
  }

  // Nothing is written before the file is known to be ours: a file moved aside keeps its bytes.
  std::string journalMode;
  code = ForEachRow(database, "PRAGMA journal_mode=WAL",
                    [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
  if (code != SQLITE_OK) return failure(code);
  if (journalMode != "wal") {
    // Still atomic with a rollback journal, only slower; not worth refusing to start.
    Log::Warning("preferences: " + Quoted(_file) + " cannot use a write-ahead log (journal mode '" +
                 journalMode + "')");
  }
  code = sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return failure(code);

  if (create) {
    code = sqlite3_exec(database, CREATE_TABLE_SQL, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failure(code);
  }

  StagedPreferences::Values values;
  code = ReadRows(database, _file, values);
  if (code != SQLITE_OK) return failure(code);

  const std::pair<Statement*, const char*> statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
      {&_upsert, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
      // Rows another program keyed by a BLOB or a number read as the same text key: a deleted
      // key must not come back from one of them at the next start.
      {&_delete, "DELETE FROM preferences WHERE CAST(key AS TEXT) = ?1"},
      {&_deleteAll, "DELETE FROM preferences"},
  };
  for (const auto& [target, sql] : statements) {
    sqlite3_stmt* prepared = nullptr;
    code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    target->reset(prepared);
    if (code != SQLITE_OK) return failure(code);
  }

  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  _values = StagedPreferences(std::move(values));
  return OpenResult::Opened;
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const { return _values.HasKey(key); }

std::optional<std::string> SqlitePreferencesStore::GetString(const std::string& key) const {
  return _values.GetString(key);
}

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
  _values.SetString(key, value);
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) { _values.DeleteKey(key); }

void SqlitePreferencesStore::DeleteAll() { _values.DeleteAll(); }

std::vector<std::string> SqlitePreferencesStore::Keys() const { return _values.Keys(); }

bool SqlitePreferencesStore::Commit() {
  if (!_values.HasPendingChanges()) return true;
  std::string error;
  if (WriteChanges(error)) {
    _values.MarkCommitted();
    return true;
  }
  // A failed COMMIT can leave the transaction open; what it wrote so far must not linger.
  if (sqlite3_get_autocommit(_database.get()) == 0) {
    std::string ignored;
    Step(_rollback.get(), ignored);
  }
  Log::Error("preferences: commit to " + Quoted(_file) +
             " failed, the changes stay staged for the next commit: " + error);
  return false;
}

bool SqlitePreferencesStore::WriteChanges(std::string& error) {
  if (!Step(_begin.get(), error)) return false;
  if (_values.ClearsAll() && !Step(_deleteAll.get(), error)) return false;
  for (const auto& [key, value] : _values.Changes()) {
    sqlite3_stmt* statement = value ? _upsert.get() : _delete.get();
    if (!BindText(statement, 1, key) || (value && !BindText(statement, 2, *value))) {
      error = sqlite3_errmsg(_database.get());
      sqlite3_clear_bindings(statement);
      return false;
    }
    if (!Step(statement, error)) return false;
  }
  return Step(_commit.get(), error);
}

}  // namespace engine
