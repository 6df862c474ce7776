/*
 * Holds the memory and SQLite preferences stores to the same rules, then tests the SQLite file
 * itself under damage, locking, foreign rows, backup and restore. A Session hides how each store
 * is reopened, inspected and made to fail, so shared tests can seed a committed state, stage
 * changes and compare what reads, the durable state and a later session show. RawDatabase opens
 * the same file through plain SQLite, to see what is really on disk or to tamper with it. The
 * damage tests prepare a file first, then open it and compare the folder before and after.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "PreferencesStoreTestSupport.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogRecorder;
using engine::testing::ReadBytes;
using engine::testing::TempFolder;
using engine::testing::WriteBytes;
using Values = std::map<std::string, std::string>;

// --- Raw SQLite access, to look at and tamper with the file behind the store's back ---------

struct RawDatabase {
  // A failed sqlite3_open normally still yields a handle, which supplies the error text and has to
  // be closed. ADD_FAILURE does not leave the constructor, so the destructor still runs and closes
  // it.
  explicit RawDatabase(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &handle) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(handle);
  }
  // Closing the last connection to a database in WAL mode folds the log into the file and removes
  // it, unless CloseWithoutCheckpoint was called first.
  ~RawDatabase() { sqlite3_close(handle); }
  // A copy would close the same handle twice.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Takes several statements separated by semicolons. The first that fails stops the rest and
  // marks the test as failed, but the test goes on.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    // Also runs after success, when the pointer is still null; sqlite3_free accepts that.
    sqlite3_free(error);
  }

  // Sees what a separate connection sees, so changes staged in a store but not committed do not
  // appear. A text key and a BLOB key with the same bytes would fall together into one entry here.
  Values Rows() {
    Values rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT key, value FROM preferences", -1, &statement, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(handle);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // The value is built from its byte count, so a zero byte inside would not cut it short; the
      // key ends at its first zero byte.
      rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                      static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
    }
    // An unfinished statement would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(statement);
    return rows;
  }

  sqlite3* handle = nullptr;
};

// --- One store implementation seen across sessions ------------------------------------------

class Session {
 public:
  virtual ~Session() = default;
  // The reference holds until the next Reopen, which replaces the store object in both
  // implementations.
  virtual PreferencesStore& Store() = 0;
  // Ends this session, dropping what was staged, and starts the next one over what was committed.
  virtual void Reopen() = 0;
  // What a crash right now would leave.
  virtual Values Durable() = 0;
  // While broken, every commit that has something to write fails.
  virtual void BreakWrites(bool broken) = 0;
};

class MemorySession final : public Session {
 public:
  MemorySession() : _store(std::make_unique<MemoryPreferencesStore>()) {}
  PreferencesStore& Store() override { return *_store; }
  void Reopen() override {
    // The snapshot is copied into the new store before the assignment destroys the old one.
    _store = std::make_unique<MemoryPreferencesStore>(_store->CommittedSnapshot());
  }
  Values Durable() override { return _store->CommittedSnapshot(); }
  // 1000 is far more commits than a test makes while broken, so it acts as "until told otherwise";
  // 0 ends the failures.
  void BreakWrites(bool broken) override { _store->FailNextCommits(broken ? 1000 : 0); }

 private:
  std::unique_ptr<MemoryPreferencesStore> _store;
};

class SqliteSession final : public Session {
 public:
  // Nested folders that do not exist yet: Open has to create them.
  SqliteSession() : _file(_folder.Path() / "players" / "local" / "prefs.sqlite3") { Reopen(); }
  PreferencesStore& Store() override { return *_store; }
  void Reopen() override {
    // Closes the old store first. Otherwise it would stay open until the assignment below, and two
    // stores would hold the file at once.
    _store.reset();
    std::string message;
    _store = SqlitePreferencesStore::Open(_file, &message);
    // Store would dereference a null pointer after this, so the throw ends the test here;
    // GoogleTest reports it as a failure.
    if (_store == nullptr) throw std::runtime_error("cannot open the store: " + message);
    EXPECT_EQ(message, "");
  }
  // Opens a second connection while the store is still open, which shows the committed rows
  // without disturbing what is staged. It closes at the end of the statement.
  Values Durable() override { return RawDatabase(_file).Rows(); }
  void BreakWrites(bool broken) override {
    // A trigger makes the failure come from inside the transaction, after other rows of the
    // same commit were already written, which is where a partial commit would show.
    RawDatabase database(_file);
    if (broken) {
      // RAISE(ABORT) undoes just the failing statement and leaves the transaction open with its
      // earlier changes. The store has to roll back by itself for the commit to be all or nothing.
      database.Exec(
          "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN "
          "SELECT RAISE(ABORT, 'disk refused'); END");
    } else {
      // Valid only after a call with true, since dropping a missing trigger is an error. The
      // trigger lives in the file, so it would also outlast a Reopen.
      database.Exec("DROP TRIGGER refuse");
    }
  }

 private:
  // Declared first because the path is built from it and because members are destroyed in reverse
  // order: the store closes its file before the folder goes.
  TempFolder _folder;
  fs::path _file;
  std::unique_ptr<SqlitePreferencesStore> _store;
};

struct Backend {
  const char* name;
  // A factory and not a session, so that each test starts with a store of its own.
  std::function<std::unique_ptr<Session>()> make;
};

// Keeps test listings readable instead of a byte dump of the parameter.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

const Backend BACKENDS[] = {
    {"Memory", [] { return std::make_unique<MemorySession>(); }},
    {"Sqlite", [] { return std::make_unique<SqliteSession>(); }},
};

// Everything a store shows: Keys() in its order, each with its text.
std::vector<std::pair<std::string, std::string>> View(const PreferencesStore& store) {
  std::vector<std::pair<std::string, std::string>> view;
  // Keys and GetString must agree: a key that is listed but cannot be read shows up as "<missing>"
  // and fails the comparison.
  for (const std::string& key : store.Keys())
    view.emplace_back(key, store.GetString(key).value_or("<missing>"));
  return view;
}

void ExpectShows(const PreferencesStore& store, const Values& expected,
                 const std::vector<std::string>& probes) {
  // A std::map walks its keys in byte order, so comparing the sequences also checks the order in
  // which Keys returns them.
  EXPECT_EQ(View(store),
            (std::vector<std::pair<std::string, std::string>>(expected.begin(), expected.end())));
  // The probes include keys that must be absent, which the listing alone would not ask HasKey and
  // GetString about.
  for (const std::string& key : probes) {
    SCOPED_TRACE("key '" + key + "'");
    auto found = expected.find(key);
    EXPECT_EQ(store.HasKey(key), found != expected.end());
    EXPECT_EQ(store.GetString(key),
              found != expected.end() ? std::optional<std::string>(found->second) : std::nullopt);
  }
}

// Ends with Reopen, so the values count as left by an earlier session. A reference taken from
// Store before this call is no longer valid after it.
void Seed(Session& session, const Values& values) {
  for (const auto& [key, value] : values) session.Store().SetString(key, value);
  ASSERT_TRUE(session.Store().Commit());
  session.Reopen();
}

// --- Semantics, the same for every implementation -------------------------------------------

struct SemanticsCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  Values committed;                              // left by an earlier session
  // Runs twice in each test, on two sessions with the same committed state, so it must do the same
  // thing both times.
  std::function<void(PreferencesStore&)> stage;  // this session's changes
  Values expected;                               // what reads show, before and after Commit
  std::vector<std::string> probes;               // keys also checked one by one
};
void PrintTo(const SemanticsCase& c, std::ostream* out) { *out << c.name; }

// Would end the quoted text and drop the table if a store joined keys into its SQL. It works as a
// key when it is bound as a parameter.
const std::string SQL_KEY = "'; DROP TABLE preferences; --";

// The fixed seed gives the same text for the same size, so a case can build its input and its
// expected value separately. A shorter text is the beginning of a longer one.
std::string LargeText(size_t size) {
  std::string text;
  text.reserve(size);
  std::mt19937 random(7);
  while (text.size() < size) text += "{\"id\":\"" + std::to_string(random()) + "\"},\n";
  // The loop appends whole pieces and may overshoot, so the end is cut to the exact size.
  text.resize(size);
  return text;
}

const std::vector<SemanticsCase>& SemanticsCases() {
  static const std::vector<SemanticsCase> cases = {
      {"SetOnEmpty",
       {},
       [](PreferencesStore& s) { s.SetString("player", "{}"); },
       {{"player", "{}"}},
       {"player", "shop"}},
      {"SetReplacesWholeText",
       {{"player", R"({"soft":"10","hard":2})"}},
       [](PreferencesStore& s) { s.SetString("player", R"({"soft":"5"})"); },
       {{"player", R"({"soft":"5"})"}},
       {"player"}},
      {"LastSetWins",
       {},
       [](PreferencesStore& s) {
         s.SetString("a", "1");
         s.SetString("a", "2");
       },
       {{"a", "2"}},
       {"a"}},
      {"SetCommittedTextAgain",
       {{"a", "1"}, {"b", "2"}},
       [](PreferencesStore& s) { s.SetString("a", "1"); },
       {{"a", "1"}, {"b", "2"}},
       {"a", "b"}},
      {"DeleteCommittedKey",
       {{"a", "1"}, {"b", "2"}},
       [](PreferencesStore& s) { s.DeleteKey("a"); },
       {{"b", "2"}},
       {"a", "b"}},
      {"DeleteMissingKey",
       {{"a", "1"}},
       [](PreferencesStore& s) { s.DeleteKey("zz"); },
       {{"a", "1"}},
       {"a", "zz"}},
      {"DeleteThenSet",
       {{"a", "1"}},
       [](PreferencesStore& s) {
         // The later set has to replace the staged delete; if both were kept, the outcome would
         // depend on the order in which they are written.
         s.DeleteKey("a");
         s.SetString("a", "2");
       },
       {{"a", "2"}},
       {"a"}},
      {"SetThenDeleteNewKey",
       {{"a", "1"}},
       [](PreferencesStore& s) {
         // The key was never committed, so after the delete there is nothing left to write for it.
         s.SetString("x", "new");
         s.DeleteKey("x");
       },
       {{"a", "1"}},
       {"a", "x"}},
      {"SetThenDeleteCommittedKey",
       {{"a", "1"}},
       [](PreferencesStore& s) {
         // Dropping the staged "2" is not enough: the committed "1" would show through again, so
         // the delete must also cover the committed row.
         s.SetString("a", "2");
         s.DeleteKey("a");
       },
       {},
       {"a"}},
      {"DeleteAll",
       {{"a", "1"}, {"b", "2"}},
       [](PreferencesStore& s) { s.DeleteAll(); },
       {},
       {"a", "b"}},
      {"DeleteAllThenSet",
       {{"a", "1"}, {"b", "2"}},
       [](PreferencesStore& s) {
         // Here b is wiped and set again while a is just wiped, so a store that forgot the wipe
         // once new sets arrived would still show a.
         s.DeleteAll();
         s.SetString("b", "new");
         s.SetString("c", "3");
       },
       {{"b", "new"}, {"c", "3"}},
       {"a", "b", "c"}},
      {"DeleteAllThenSetCommittedText",
       {{"a", "1"}, {"b", "2"}},
       [](PreferencesStore& s) {
         // The text equals the committed one, which a store may normally skip as unchanged. After
         // DeleteAll that shortcut would lose the row.
         s.DeleteAll();
         s.SetString("a", "1");
       },
       {{"a", "1"}},
       {"a", "b"}},
      {"SetThenDeleteAll",
       {{"a", "1"}},
       [](PreferencesStore& s) {
         // DeleteAll has to drop b, which was staged before it, as well as the committed a.
         s.SetString("b", "2");
         s.DeleteAll();
       },
       {},
       {"a", "b"}},
      {"DeleteAllSetDelete",
       {{"a", "1"}},
       [](PreferencesStore& s) {
         // Undoing the staged "2" must leave the wipe in force, or the committed "1" would come
         // back.
         s.DeleteAll();
         s.SetString("a", "2");
         s.DeleteKey("a");
       },
       {},
       {"a"}},
      {"KeysSortedByBytes",
       {{"m", "0"}},
       [](PreferencesStore& s) {
         // Byte order gives B, _x, a, a_b, b, m and then the accented key: capitals come before
         // the underscore, and \xc3 counts as an unsigned byte above the ASCII letters.
         for (const char* key : {"b", "a", "B", "_x", "a_b", "\xc3\xa9t\xc3\xa9"}) {
           s.SetString(key, key);
         }
       },
       {{"m", "0"},
        {"b", "b"},
        {"a", "a"},
        {"B", "B"},
        {"_x", "_x"},
        {"a_b", "a_b"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}},
       {}},
      {"SqlMetacharacters",
       {{"victim", "still here"}},
       [](PreferencesStore& s) {
         // The value carries SQL as well, so keys and values are both put to the test. The victim
         // row shows whether any of it was executed.
         s.SetString(SQL_KEY, "x'); DELETE FROM preferences; --");
         s.SetString("quote\"s and 'apostrophes'", "line one\nline two\r\n\ttabbed \"quoted\"");
         s.SetString("?1 %_ \\", "?2");
         s.SetString("", "empty key");
         s.SetString("ключ ☃", "значение ☃");
       },
       {{"victim", "still here"},
        {SQL_KEY, "x'); DELETE FROM preferences; --"},
        {"quote\"s and 'apostrophes'", "line one\nline two\r\n\ttabbed \"quoted\""},
        {"?1 %_ \\", "?2"},
        {"", "empty key"},
        {"ключ ☃", "значение ☃"}},
       {"victim", SQL_KEY, ""}},
      {"DeleteWithSqlMetacharacters",
       {{SQL_KEY, "1"}, {"victim", "2"}},
       [](PreferencesStore& s) { s.DeleteKey(SQL_KEY); },
       {{"victim", "2"}},
       {SQL_KEY, "victim"}},
      {"LargeValues",
       {{"big", LargeText(300'000)}},
       [](PreferencesStore& s) {
         // Replaces 300,000 bytes with 4,000,000, so the new value needs many more pages than the
         // old one held.
         s.SetString("big", LargeText(4'000'000));
         s.SetString("empty", "");
       },
       {{"big", LargeText(4'000'000)}, {"empty", ""}},
       {"big", "empty"}},
  };
  return cases;
}

class PreferencesStoreSemanticsTest
    : public ::testing::TestWithParam<std::tuple<Backend, SemanticsCase>> {};

// Reads see the staged changes, a new session sees nothing of them until they are committed,
// and after Commit the store, and every later session, shows exactly what reads showed before.
TEST_P(PreferencesStoreSemanticsTest, StagedChangesShowAndCommit) {
  const auto& [backend, testCase] = GetParam();
  std::unique_ptr<Session> session = backend.make();
  Seed(*session, testCase.committed);

  testCase.stage(session->Store());
  ExpectShows(session->Store(), testCase.expected, testCase.probes);
  // The reads above already show the changes, yet the durable state must still be the seeded one.
  EXPECT_EQ(session->Durable(), testCase.committed);

  session->Reopen();
  {
    SCOPED_TRACE("staged changes dropped without a commit");
    ExpectShows(session->Store(), testCase.committed, testCase.probes);
  }

  // Staged a second time, because the Reopen above dropped the first round.
  testCase.stage(session->Store());
  ASSERT_TRUE(session->Store().Commit());
  {
    SCOPED_TRACE("after the commit");
    ExpectShows(session->Store(), testCase.expected, testCase.probes);
    EXPECT_EQ(session->Durable(), testCase.expected);
  }
  session->Reopen();
  {
    SCOPED_TRACE("in the next session");
    ExpectShows(session->Store(), testCase.expected, testCase.probes);
  }
}

// Combine pairs each backend with each case, giving names such as Sqlite_DeleteAllThenSet.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesStoreSemanticsTest,
                         ::testing::Combine(::testing::ValuesIn(BACKENDS),
                                            ::testing::ValuesIn(SemanticsCases())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class PreferencesStoreBackendTest : public ::testing::TestWithParam<Backend> {};

// A failed commit writes nothing at all, even what came before the failing row, keeps every
// staged change visible and retries them all on the next commit.
TEST_P(PreferencesStoreBackendTest, FailedCommitIsAtomicAndRetried) {
  std::unique_ptr<Session> session = GetParam().make();
  const Values before = {{"a", "1"}, {"b", "1"}, {"c", "1"}};
  Seed(*session, before);
  // Taken after Seed, whose Reopen replaces the store object.
  PreferencesStore& store = session->Store();
  // The wipe leaves work to be done before the refused inserts. If it were not rolled back with
  // them, a, b and c would be missing from the durable state below.
  store.DeleteAll();
  store.SetString("b", "2");
  store.SetString("d", "2");
  const Values staged = {{"b", "2"}, {"d", "2"}};

  session->BreakWrites(true);
  {
    LogRecorder log;
    EXPECT_FALSE(store.Commit());
    // One failed commit gives one error line, not one for each row.
    EXPECT_EQ(log.Lines(LogType::Error).size(), 1u);
  }
  ExpectShows(store, staged, {"a", "b", "c", "d"});
  EXPECT_EQ(session->Durable(), before);

  {
    LogRecorder log;
    // A second failure in a row shows that the staged changes outlast more than one attempt.
    EXPECT_FALSE(store.Commit()) << "still broken";
  }
  session->BreakWrites(false);
  // Nothing is staged again before this, so what gets written is what the failed commits kept.
  ASSERT_TRUE(store.Commit());
  EXPECT_EQ(session->Durable(), staged);
  session->Reopen();
  ExpectShows(session->Store(), staged, {"a", "b", "c", "d"});
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesStoreBackendTest, ::testing::ValuesIn(BACKENDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryPreferencesStoreTest, CountsSuccessfulCommitsAndKeepsSnapshotUntilCommit) {
  MemoryPreferencesStore store(Values{{"a", "1"}});
  store.SetString("a", "2");
  EXPECT_EQ(store.CommittedSnapshot(), (Values{{"a", "1"}}));
  EXPECT_TRUE(store.Commit());
  EXPECT_TRUE(store.Commit()) << "nothing pending";
  store.SetString("b", "1");
  store.FailNextCommits(1);
  {
    LogRecorder log;
    EXPECT_FALSE(store.Commit());
  }
  // The commit with nothing pending counts as a success, the refused one does not: 1 + 1 + 0 = 2.
  EXPECT_EQ(store.CommitCount(), 2);
  // The refused b stays out of the snapshot although it is still staged.
  EXPECT_EQ(store.CommittedSnapshot(), (Values{{"a", "2"}}));
}

// --- The SQLite file ------------------------------------------------------------------------

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Reads each entry whole, including the -wal and -shm files SQLite keeps beside an open
  // database, so the folder may hold plain files only.
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

// Nothing to write means no transaction and no sync: the files stay as they are, byte for byte.
TEST(SqlitePreferencesStoreTest, CommitThatChangesNothingLeavesFilesUntouched) {
  const std::vector<std::pair<const char*, std::function<void(PreferencesStore&)>>> cases = {
      {"nothing staged", [](PreferencesStore&) {}},
      {"committed text set again", [](PreferencesStore& s) { s.SetString("a", "1"); }},
      {"missing key deleted", [](PreferencesStore& s) { s.DeleteKey("zz"); }},
      {"new key set then deleted",
       [](PreferencesStore& s) {
         s.SetString("x", "1");
         s.DeleteKey("x");
       }},
  };
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  auto store = SqlitePreferencesStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetString("a", "1");
  ASSERT_TRUE(store->Commit());
  // The cases share one open store, and each leaves it at a = 1, so their order does not matter.
  for (const auto& [name, stage] : cases) {
    SCOPED_TRACE(name);
    const auto before = FolderBytes(folder.Path());
    stage(*store);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(FolderBytes(folder.Path()), before);
  }
}

// The store closes on return, so callers get a file that nothing holds open and can cut it,
// overwrite it or open it raw.
fs::path MakeHealthyStore(const fs::path& file, const Values& values) {
  auto store = SqlitePreferencesStore::Open(file);
  EXPECT_NE(store, nullptr);
  for (const auto& [key, value] : values) store->SetString(key, value);
  EXPECT_TRUE(store->Commit());
  return file;
}

// Leaves the database file and its write-ahead log as a crash would: closing without folding
// the log into the file.
void CloseWithoutCheckpoint(RawDatabase& database) {
  // The setting belongs to this connection and takes effect when it closes, so it has to be made
  // while the database is still open.
  sqlite3_db_config(database.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

struct DamageCase {
  const char* name;
  // Is given the path in an otherwise empty folder and leaves the file there, with any companions,
  // closed and ready to be opened.
  std::function<void(const fs::path& file)> make;
  // False means that the file must be accepted where it is, without a message or a warning.
  bool movedAside;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::string Garbage(size_t size) {
  // A fixed seed damages the files in the same way on each run, so a failure can be repeated.
  std::mt19937 random(42);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(8192)); }, true},
      {"TextFile", [](const fs::path& file) { WriteBytes(file, "player = 10\n"); }, true},
      {"TruncatedHeader",
       [](const fs::path& file) {
         MakeHealthyStore(file, {{"player", "{}"}});
         // The header of an SQLite file takes 100 bytes, so the cut at 50 goes through the middle
         // of it.
         WriteBytes(file, ReadBytes(file).substr(0, 50));
       },
       true},
      {"TruncatedToHalf",
       [](const fs::path& file) {
         // The long text spreads over many pages, so cutting the file in half removes pages that
         // are in use while the header stays whole.
         MakeHealthyStore(file, {{"player", LargeText(200'000)}, {"shop", "{}"}});
         const std::string bytes = ReadBytes(file);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
       },
       true},
      {"OverwrittenPages",
       [](const fs::path& file) {
         MakeHealthyStore(file, {{"player", LargeText(200'000)}, {"shop", "{}"}});
         std::string bytes = ReadBytes(file);
         // With pages of 4096 bytes this overwrites pages 2 to 4. Page 1, with the header and the
         // schema, is kept, so the file still looks like a database at first.
         bytes.replace(4096, 3 * 4096, Garbage(3 * 4096));
         WriteBytes(file, bytes);
       },
       true},
      // Reading every value does not touch the key index; only the integrity check sees it.
      {"DamagedKeyIndex",
       [](const fs::path& file) {
         MakeHealthyStore(file, {{"player", "{}"}, {"shop", "{}"}});
         int indexPage = 0;
         {
           // The block closes this connection before the bytes are read and rewritten below.
           RawDatabase database(file);
           sqlite3_stmt* statement = nullptr;
           sqlite3_prepare_v2(database.handle,
                              "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1,
                              &statement, nullptr);
           if (sqlite3_step(statement) == SQLITE_ROW) indexPage = sqlite3_column_int(statement, 0);
           sqlite3_finalize(statement);
         }
         // Page 1 belongs to the schema, and 0 means that no index was found; with either, the
         // offset below would be wrong.
         ASSERT_GT(indexPage, 1);
         std::string bytes = ReadBytes(file);
         // Pages count from 1, so an index on page 3 gives 2 * 4096 + 8 = 8200. The 8 skips the
         // header of a leaf page, which stays valid while the cell pointers after it are
         // destroyed.
         bytes.replace(static_cast<size_t>(indexPage - 1) * 4096 + 8, 100, Garbage(100));
         WriteBytes(file, bytes);
       },
       true},
      {"WrongColumns",
       [](const fs::path& file) {
         // A sound database with a table of the right name, so the columns themselves have to be
         // checked.
         RawDatabase(file).Exec(
             "CREATE TABLE preferences (k TEXT, v TEXT); INSERT INTO "
             "preferences VALUES ('player', '{}')");
       },
       true},
      {"OtherTables",
       [](const fs::path& file) {
         // A sound database again, but without the preferences table: it holds something else and
         // must not be written into.
         RawDatabase(file).Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
       },
       true},
      {"WrongColumnsWithLiveLog",
       [](const fs::path& file) {
         RawDatabase database(file);
         // In WAL mode the new table and its row go to the log, so the file and its log have to be
         // moved aside together.
         database.Exec(
             "PRAGMA journal_mode=WAL; CREATE TABLE preferences (k, v); "
             "INSERT INTO preferences VALUES ('player', '{}')");
         CloseWithoutCheckpoint(database);
       },
       true},
      {"GarbageWithLog",
       [](const fs::path& file) {
         WriteBytes(file, Garbage(4096));
         // SQLite finds a log by adding "-wal" to the file name. This one must travel with the
         // file, or the new store would start beside a foreign log.
         WriteBytes(fs::path(file.string() + "-wal"), Garbage(5000));
       },
       true},
      {"EmptyFileBesideLog",
       [](const fs::path& file) {
         {
           RawDatabase database(file);
           database.Exec(
               "PRAGMA journal_mode=WAL; CREATE TABLE preferences (key TEXT PRIMARY "
               "KEY NOT NULL, value TEXT NOT NULL); INSERT INTO preferences VALUES "
               "('player', '{}')");
           CloseWithoutCheckpoint(database);
         }
         // Emptied beside a log that still holds a committed row, so this is not the fresh
         // database of the next case and both files must be kept.
         WriteBytes(file, "");
       },
       true},
      // An empty file is what SQLite itself creates before the first write: a new database.
      {"EmptyFile", [](const fs::path& file) { WriteBytes(file, ""); }, false},
  };
  return cases;
}

// "prefs.sqlite3.corrupt-" and a UTC time as YYYYMMDDTHHMMSSZ, nothing after it.
bool IsAsideName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.corrupt-";
  if (!name.starts_with(prefix)) return false;
  // Turns each digit into 'd', so one comparison checks the whole shape: eight digits, T, six
  // digits, Z.
  std::string shape = name.substr(prefix.size());
  for (char& c : shape) {
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (std::isdigit(static_cast<unsigned char>(c))) c = 'd';
  }
  // The whole rest of the name must match, so a moved companion ending in -wal is not counted as a
  // second file put aside.
  return shape == "ddddddddTddddddZ";
}

class SqliteDamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

// A damaged file is kept byte for byte under a new name, with its companions, the player gets
// a working empty store, and a healthy file is never taken for a damaged one.
TEST_P(SqliteDamagedFileTest, MovesDamagedFileAsideAndStartsEmpty) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  GetParam().make(file);
  // Taken after the damage is done and before Open, so it also lists the companions that must move
  // along.
  const auto before = FolderBytes(folder.Path());

  LogRecorder log;
  std::string message;
  auto store = SqlitePreferencesStore::Open(file, &message);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_EQ(store->Keys(), std::vector<std::string>());

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    if (IsAsideName(entry.path().filename().string())) {
      aside.push_back(entry.path());
    }
  }
  if (GetParam().movedAside) {
    ASSERT_EQ(aside.size(), 1u);
    const std::string asideName = aside[0].filename().string();
    for (const auto& [name, bytes] : before) {
      SCOPED_TRACE(name);
      // What follows the base name: "prefs.sqlite3-wal" gives "-wal", which is then expected
      // behind the new name too.
      const std::string companion = name.substr(std::string("prefs.sqlite3").size());
      const fs::path moved = folder.Path() / (asideName + companion);
      EXPECT_TRUE(fs::exists(moved));
      // The shared-memory index is rebuilt by every reader; only its presence matters.
      if (companion != "-shm") {
        // Compared as a flag: a failure would print every byte of the file.
        const std::string movedBytes = ReadBytes(moved);
        EXPECT_TRUE(movedBytes == bytes)
            << movedBytes.size() << " bytes moved, " << bytes.size() << " before";
      }
    }
    // The message has to name both the original place and the new one, so that the old data can be
    // found.
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    const auto warnings = log.Lines(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
  } else {
    EXPECT_EQ(aside.size(), 0u);
    EXPECT_EQ(message, "");
    EXPECT_EQ(log.Lines(LogType::Warning).size(), 0u);
  }

  // The replacement must be a store that can be written and found again under the original name,
  // not just an empty object.
  store->SetString("player", "{\"soft\":\"1\"}");
  ASSERT_TRUE(store->Commit());
  // Closes the store before the same file is opened again.
  store.reset();
  store = SqlitePreferencesStore::Open(file, &message);
  ASSERT_NE(store, nullptr);
  // In the damaged cases the string still holds the text of the first Open, so a successful Open
  // has to clear it.
  EXPECT_EQ(message, "") << "the new store is healthy";
  EXPECT_EQ(store->GetString("player"), "{\"soft\":\"1\"}");
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    entries.push_back(entry.path());
  // Directory iteration has no fixed order, so the paths are sorted to make two listings
  // comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// When the file cannot be reached, nothing is moved or created: the caller learns why.
TEST(SqlitePreferencesStoreTest, UnreachableFileGivesNoStoreAndAMessage) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
  };
  const Case cases[] = {
      {"folder is a file",
       [](const fs::path& folder) {
         // A plain file stands where the folder should be, so the folder cannot be created.
         WriteBytes(folder / "data", "a file");
         return folder / "data" / "prefs.sqlite3";
       }},
      {"file is a folder",
       [](const fs::path& folder) {
         fs::create_directories(folder / "prefs.sqlite3" / "inside");
         return folder / "prefs.sqlite3";
       }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TempFolder folder;
    const fs::path file = testCase.make(folder.Path());
    // Lists paths at all depths, so a file moved, renamed or created by the failed Open would show
    // as a difference.
    const std::vector<fs::path> entriesBefore = Entries(folder.Path());
    LogRecorder log;
    std::string message;
    EXPECT_EQ(SqlitePreferencesStore::Open(file, &message), nullptr);
    EXPECT_NE(message.find(folder.Path().string()), std::string::npos) << message;
    EXPECT_EQ(log.Lines(LogType::Error).size(), 1u);
    EXPECT_EQ(Entries(folder.Path()), entriesBefore);
  }
}

// A store held by another process is busy, not damaged: it must stay where it is, intact.
TEST(SqlitePreferencesStoreTest, LockedStoreIsNotTakenForDamaged) {
  TempFolder folder;
  const fs::path file = MakeHealthyStore(folder.Path() / "prefs.sqlite3", {{"player", "{}"}});
  {
    RawDatabase holder(file);
    // In exclusive locking mode a connection keeps its lock after the transaction ends. BEGIN
    // EXCLUSIVE takes the lock, and it stays held past COMMIT until holder closes.
    holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    LogRecorder log;
    std::string message;
    EXPECT_EQ(SqlitePreferencesStore::Open(file, &message), nullptr);
    EXPECT_NE(message.find("locked"), std::string::npos) << message;
  }
  // The holder closed with the block above, so the same file must now open with its content in
  // place.
  std::string message;
  auto store = SqlitePreferencesStore::Open(file, &message);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(message, "");
  EXPECT_EQ(store->GetString("player"), "{}");
}

// Another program (or an old tool) may have written a key as a BLOB. SQLite keeps it apart from
// the text key the game writes, so both rows exist; the game's own row must win at every start,
// in whichever order the rows come back.
TEST(SqlitePreferencesStoreTest, AKeyStoredAsABlobNeverShadowsTheTextRowTheGameWrote) {
  for (bool blobFirst : {true, false}) {
    SCOPED_TRACE(blobFirst ? "blob row first" : "text row first");
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.sqlite3";
    // No values are needed: this creates the file with its table, ready for the raw inserts.
    MakeHealthyStore(file, {});
    {
      RawDatabase raw(file);
      if (blobFirst) {
        raw.Exec("INSERT INTO preferences VALUES (CAST('player' AS BLOB), '{\"stale\":1}')");
        raw.Exec("INSERT INTO preferences VALUES ('player', '{\"level\":1}')");
      } else {
        raw.Exec("INSERT INTO preferences VALUES ('player', '{\"level\":1}')");
        raw.Exec("INSERT INTO preferences VALUES (CAST('player' AS BLOB), '{\"stale\":1}')");
      }
    }
    {
      LogRecorder log;
      auto store = SqlitePreferencesStore::Open(file);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetString("player"), "{\"level\":1}");
      EXPECT_FALSE(log.Lines(LogType::Warning).empty()) << "the foreign row is named";
      // The new text has to land in the text row. If it replaced the BLOB row instead, level 1
      // could come back at the next start.
      store->SetString("player", "{\"level\":2}");
      ASSERT_TRUE(store->Commit());
    }
    auto store = SqlitePreferencesStore::Open(file);
    EXPECT_EQ(store->GetString("player"), "{\"level\":2}") << "the progress is kept";
    // A deleted key must not come back from the foreign row either.
    store->DeleteKey("player");
    // A BLOB row left alone in the file would be read by its text, as the next test shows, so the
    // delete must not leave it behind.
    ASSERT_TRUE(store->Commit());
    store.reset();
    store = SqlitePreferencesStore::Open(file);
    EXPECT_FALSE(store->HasKey("player"));
  }
}

TEST(SqlitePreferencesStoreTest, AKeyOnlyStoredAsABlobIsReadByItsText) {
  TempFolder folder;
  const fs::path file = MakeHealthyStore(folder.Path() / "prefs.sqlite3", {});
  RawDatabase(file).Exec("INSERT INTO preferences VALUES (CAST('time' AS BLOB), '{}')");
  auto store = SqlitePreferencesStore::Open(file);
  EXPECT_EQ(store->GetString("time"), "{}");
  // After this commit the new text must win over the foreign row at the next start, whether that
  // row was replaced or still stands beside it.
  store->SetString("time", "{\"a\":1}");
  ASSERT_TRUE(store->Commit());
  store.reset();
  EXPECT_EQ(SqlitePreferencesStore::Open(file)->GetString("time"), "{\"a\":1}");
}

TEST(SqlitePreferencesStoreTest, ReadingAFileChangesNothingBesideIt) {
  TempFolder folder;
  const fs::path missing = folder.Path() / "nowhere" / "prefs.sqlite3";
  std::string error;
  EXPECT_FALSE(SqlitePreferencesStore::ReadFile(missing, error));
  EXPECT_FALSE(fs::exists(missing.parent_path())) << "no folder is created";

  const fs::path damaged = folder.Path() / "damaged.sqlite3";
  WriteBytes(damaged, "not a database at all, but long enough to look like a header......");
  EXPECT_FALSE(SqlitePreferencesStore::ReadFile(damaged, error));
  EXPECT_TRUE(fs::exists(damaged)) << "nothing is moved aside";
  // The damaged file itself is the one entry, so neither a renamed copy nor a companion has
  // appeared.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

  // Pairs each name with its size, so a file that grows or shrinks shows as well as one that comes
  // or goes.
  auto listing = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      names.insert(entry.path().filename().string() + " " +
                   std::to_string(fs::file_size(entry.path())));
    return names;
  };
  // The store has closed by the time this returns, which leaves its changes in the main file and
  // no log beside it.
  const fs::path good = MakeHealthyStore(folder.Path() / "prefs.sqlite3", {{"player", "{}"}});
  const auto before = listing();
  auto values = SqlitePreferencesStore::ReadFile(good, error);
  ASSERT_TRUE(values) << error;
  EXPECT_EQ(values->at("player"), "{}");
  EXPECT_EQ(listing(), before) << "no -wal or -shm appears beside a store closed cleanly";

  // A crash left the last commit in the log only: it is read, and the pair stays as it was.
  {
    // Stays open during the read below, which keeps the log in place: closing it normally would
    // fold the log into the file.
    RawDatabase raw(good);
    raw.Exec("UPDATE preferences SET value = '{\"after\":1}' WHERE key = 'player'");
    // Appends to a temporary copy of the path without a separator, so good itself stays unchanged.
    const std::string walBytes = ReadBytes(fs::path(good) += "-wal");
    ASSERT_FALSE(walBytes.empty());
    values = SqlitePreferencesStore::ReadFile(good, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->at("player"), "{\"after\":1}");
    // The same bytes in the log show that the read neither folded it into the file nor added to
    // it.
    EXPECT_EQ(ReadBytes(fs::path(good) += "-wal"), walBytes);
    CloseWithoutCheckpoint(raw);
  }
}

TEST(SqlitePreferencesStoreTest, ABackupRestoresTheStateOfItsTime) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  // The backups folder does not exist yet, so BackupTo has to create it.
  const fs::path copy = folder.Path() / "backups" / "copy.sqlite3";
  std::string error;
  {
    auto store = SqlitePreferencesStore::Open(file);
    store->SetString("player", "{\"level\":3}");
    ASSERT_TRUE(store->Commit());
    // Made while the store is open and before the later commit, so the copy must hold level 3 and
    // no extra key.
    ASSERT_TRUE(store->BackupTo(copy, error)) << error;
    store->SetString("player", "{\"level\":9}");
    store->SetString("extra", "x");
    ASSERT_TRUE(store->Commit());
  }
  EXPECT_FALSE(fs::exists(fs::path(copy) += "-wal")) << "a backup is a single file";
  auto store = SqlitePreferencesStore::Open(file);
  // Has to replace the whole content and not merge it: the extra key is missing from the copy and
  // must vanish here too.
  ASSERT_TRUE(store->RestoreFrom(copy, error)) << error;
  EXPECT_EQ(store->GetString("player"), "{\"level\":3}");
  EXPECT_FALSE(store->HasKey("extra"));
  // No Commit comes before this, so the restore has to reach the disk by itself.
  store.reset();
  EXPECT_EQ(SqlitePreferencesStore::Open(file)->GetString("player"), "{\"level\":3}")
      << "the restore is on disk";

  const fs::path bad = folder.Path() / "bad.sqlite3";
  WriteBytes(bad, "garbage");
  store = SqlitePreferencesStore::Open(file);
  EXPECT_FALSE(store->RestoreFrom(bad, error));
  // Checked on the same open store, so the failed attempt must not have emptied what its reads
  // show.
  EXPECT_EQ(store->GetString("player"), "{\"level\":3}") << "a failed restore changes nothing";
}

}  // namespace
}  // namespace engine
