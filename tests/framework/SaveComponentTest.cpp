/*
 * Tests how a component's record gets to the store and back, and what becomes of progress when a
 * commit fails. Initialize reads the record, or takes the defaults, and subscribes the component
 * to the core's save; a save then calls PrepareForSave, writes the record as JSON under the
 * component's name and commits. CommittedSnapshot shows what is really on disk, as opposed to what
 * is only set in the store. The later tests make commits fail on purpose and follow the data
 * through the recovery file and the notices to the player.
 */
#include <gtest/gtest.h>

#include "engine/PreferencesStoreTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/store/RecoveryFile.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveComponent.h"
#include "support/TestWorld.h"

namespace {

struct WalletRecord {
  std::string Amount = "0";
  std::vector<int32_t> History;
  // One list of fields serves both reading and writing. Its names and order are those of the JSON
  // texts the tests compare with.
  template <class V>
  void Fields(V& v) {
    v("Amount", Amount);
    v("History", History);
  }
};

// Holds a number the record cannot, and moves it into the record before each save.
class Wallet : public VARN::SaveComponent<WalletRecord> {
 public:
  explicit Wallet(std::string name = "wallet", bool always = false)
      : _name(std::move(name)), _always(always) {}
  std::string ComponentName() const override { return _name; }
  WalletRecord CreateDefaultState() override { return WalletRecord{"100", {}}; }
  bool SaveAlways() const override { return _always; }
  // Overwrites State.Amount at every save, so a test that sets neither `amount` nor calls Loaded()
  // saves "0", not the default "100".
  void PrepareForSave() override { State.Amount = std::to_string(amount); }
  // Accepts digits only and at least one, so "12x", "-5" and "" are refused. This keeps text that
  // is not a number away from stoll in Loaded().
  bool AcceptLoadedState(const WalletRecord& s, std::string& why) override {
    if (s.Amount.find_first_not_of("0123456789") == std::string::npos && !s.Amount.empty())
      return true;
    why = "Amount: not a decimal integer";
    return false;
  }
  // To be called after Initialize, which fills State; until then `amount` is 0 whatever the record
  // says.
  void Loaded() { amount = std::stoll(State.Amount); }
  WalletRecord& Record() { return State; }
  long long amount = 0;

 private:
  std::string _name;
  bool _always;
};

TEST(SaveComponentTest, FirstStartUsesDefaultsAndWritesNothingUntilASave) {
  TestWorld world;
  Wallet wallet;
  wallet.Initialize();
  wallet.Loaded();
  EXPECT_EQ(wallet.amount, 100);
  EXPECT_FALSE(world.store.HasKey("wallet"));
  wallet.amount = 250;
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("wallet"), R"({"Amount":"250","History":[]})")
      << "the record is prepared right before it is written";
}

TEST(SaveComponentTest, LaterStartReadsTheSavedRecordAndReplacesItWhole) {
  TestWorld world;
  // Set without a commit: Initialize reads the store's current text, not only what is on disk.
  world.store.SetString("wallet", R"({"Amount":"5","History":[1,2,3]})");
  Wallet wallet;
  wallet.Initialize();
  wallet.Loaded();
  EXPECT_EQ(wallet.amount, 5);
  EXPECT_EQ(wallet.Record().History.size(), 3u);
  wallet.Record().History.clear();
  wallet.Save(true);
  // The cleared list is written as [], so the old 1, 2, 3 are not merged back from the store.
  EXPECT_EQ(world.store.CommittedSnapshot().at("wallet"), R"({"Amount":"5","History":[]})");
}

TEST(SaveComponentTest, WithPersistenceOffOnlySaveAlwaysComponentsWrite) {
  TestWorld world;
  Wallet normal("wallet"), always("game_statistic", true);
  normal.Initialize();
  always.Initialize();
  // Turning persistence off writes once more while it is still on. `amount` is 0 at that point,
  // which is where the "0" expected below comes from; the 1 set afterwards is not written.
  VARN::Varn::Core()->DisablePreservation();
  normal.amount = 1;
  always.amount = 1;
  VARN::Varn::Core()->Save(true, false);
  const auto& disk = world.store.CommittedSnapshot();
  EXPECT_EQ(disk.at("wallet"), R"({"Amount":"0","History":[]})");
  EXPECT_EQ(disk.at("game_statistic"), R"({"Amount":"1","History":[]})");
  VARN::Varn::Core()->EnablePreservation();
}

TEST(SaveComponentTest, AfterPrepareClearASaveLeavesTheKeyAlone) {
  TestWorld world;
  Wallet wallet;
  wallet.Initialize();
  wallet.amount = 1;
  VARN::Varn::Core()->Save(true, false);
  // Unsubscribes the wallet, so the core's next save passes it by and the key keeps the 1 from
  // before.
  wallet.PrepareClear();
  EXPECT_FALSE(wallet.IsSubscribed());
  wallet.amount = 2;
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("wallet"), R"({"Amount":"1","History":[]})");
}

// Each case fails at another stage: parsing, the type of a field, the component's own check, and
// the shape of the whole record.
struct CorruptCase {
  const char* stored;
  const char* why;
};

TEST(SaveComponentTest, UnreadableRecordFallsBackToDefaultsAndKeepsTheText) {
  const CorruptCase cases[] = {
      {"{not json", "syntax"},
      {R"({"Amount":12})", "wrong type"},
      {R"({"Amount":"12x"})", "rejected by the model"},
      {R"([])", "not an object"},
  };
  for (const auto& c : cases) {
    TestWorld world;
    world.store.SetString("wallet", c.stored);
    world.store.Commit();
    Wallet wallet;
    wallet.Initialize();
    wallet.Loaded();
    EXPECT_EQ(wallet.amount, 100) << c.why;
    // The bad text is already set aside after loading, before any save could put the defaults over
    // it. The check after the save shows that the copy is committed too.
    EXPECT_EQ(world.store.GetString("wallet.corrupt").value_or(""), c.stored) << c.why;
    VARN::Varn::Core()->Save(true, false);
    EXPECT_EQ(world.store.CommittedSnapshot().at("wallet.corrupt"), c.stored) << c.why;
  }
}

TEST(SaveComponentTest, AutoSavesAreSkippedWhenTheConfigurationDisablesThem) {
  TestWorld world;
  // Config() gives read-only access, so the test casts const away to change the live
  // configuration, and sets the flag back at the end.
  VARN::Config& config = const_cast<VARN::Config&>(VARN::Varn::Core()->Config());
  config.autoSaveDisabled = true;
  Wallet wallet;
  wallet.Initialize();
  wallet.amount = 9;
  // Losing focus is what sets off an auto save.
  engine::Application::NotifyFocus(false);
  EXPECT_FALSE(world.store.CommittedSnapshot().count("wallet"));
  EXPECT_TRUE(world.store.CommittedSnapshot().count("time"))
      << "the timer service still writes itself at focus loss";
  engine::Application::NotifyFocus(true);
  VARN::Varn::Core()->Save(true, false);
  EXPECT_TRUE(world.store.CommittedSnapshot().count("wallet")) << "explicit saves still run";
  config.autoSaveDisabled = false;
}

TEST(SaveComponentTest, ALaterInstanceUnderTheSameKeyWins) {
  TestWorld world;
  Wallet first, second;
  first.Initialize();
  second.Initialize();
  first.amount = 1;
  second.amount = 2;
  VARN::Varn::Core()->Save(true, false);
  // Both wallets use the key "wallet", so one record is left, and it holds the 2 of the one
  // initialized last.
  EXPECT_EQ(world.store.CommittedSnapshot().at("wallet"), R"({"Amount":"2","History":[]})");
}

// The exit save fails (disk full, store locked): the progress of the session goes to the
// recovery file, and the next start has it before any component reads the store.
TEST(SaveComponentTest, AFailedExitSaveIsRecoveredAtTheNextStart) {
  engine::testing::TempFolder folder;
  const auto recovery = engine::RecoveryFile::PathFor(folder.Path() / "prefs.sqlite3");
  std::map<std::string, std::string> disk;
  {
    TestWorld world({{"wallet", R"({"Amount":"5","History":[]})"}}, TestWorld::START_TICKS);
    Wallet wallet;
    wallet.Initialize();
    wallet.amount = 777;
    // Far more failures than there are commits in this block, so the exit save and every retry
    // fail.
    world.store.FailNextCommits(1000);
    VARN::Varn::ExitGame();
    std::string message;
    int slept = 0;
    // Three attempts have two pauses between them, 50 and 100 ms. The lambda adds them up in place
    // of sleeping, so the test does not wait.
    EXPECT_FALSE(engine::RecoveryFile::CommitOrWrite(
        world.store, recovery, 3, [&](int ms) { slept += ms; }, message));
    EXPECT_EQ(slept, 50 + 100) << "retried with a growing pause";
    EXPECT_NE(message.find(recovery.string()), std::string::npos) << "says where it is";
    disk = world.store.CommittedSnapshot();
    EXPECT_EQ(disk.at("wallet"), R"({"Amount":"5","History":[]})") << "nothing reached the store";
  }
  // A store with the old content, where the wallet still holds 5; the 777 can only come from the
  // recovery file.
  engine::MemoryPreferencesStore next(disk);
  std::string message;
  EXPECT_EQ(engine::RecoveryFile::Merge(recovery, next, message),
            engine::RecoveryFile::MergeResult::Merged);
  EXPECT_FALSE(std::filesystem::exists(recovery)) << "merged once, not at every start";
  TestWorld world(next.CommittedSnapshot(), TestWorld::START_TICKS);
  Wallet wallet;
  wallet.Initialize();
  wallet.Loaded();
  EXPECT_EQ(wallet.amount, 777);
}

TEST(SaveComponentTest, ARecoveryFileThatCannotBeCommittedYetIsKept) {
  engine::testing::TempFolder folder;
  const auto recovery = engine::RecoveryFile::PathFor(folder.Path() / "prefs.sqlite3");
  // "gone" is on disk and then deleted, to show that the recovery file carries deletions as well
  // as written values.
  engine::MemoryPreferencesStore failing(std::map<std::string, std::string>{{"gone", "x"}});
  failing.SetString("player", "{\"a\":1}");
  failing.DeleteKey("gone");
  failing.FailNextCommits(1000);
  std::string message;
  ASSERT_FALSE(engine::RecoveryFile::CommitOrWrite(
      failing, recovery, 1, [](int) {}, message));
  engine::MemoryPreferencesStore next(std::map<std::string, std::string>{{"gone", "x"}});
  // The merge's own commit fails once. The changes are then only set in this store, so the file
  // has to stay for another start.
  next.FailNextCommits(1);
  EXPECT_EQ(engine::RecoveryFile::Merge(recovery, next, message),
            engine::RecoveryFile::MergeResult::Staged);
  EXPECT_TRUE(std::filesystem::exists(recovery));
  EXPECT_EQ(next.GetString("player"), "{\"a\":1}") << "the game plays on with the progress";
  EXPECT_FALSE(next.HasKey("gone"));

  // Valid JSON, but "Records" is a number and not a set of records, so the file cannot be used.
  engine::testing::WriteBytes(recovery, "{\"Records\": 5}");
  EXPECT_EQ(engine::RecoveryFile::Merge(recovery, next, message),
            engine::RecoveryFile::MergeResult::Unreadable);
  // The += works on a temporary copy, so `recovery` keeps its value, and it appends without a
  // separator: the name gets a suffix, not a subfolder.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(recovery) += ".corrupt-1"))
      << "an unreadable file is kept aside, not deleted";
}

TEST(SaveComponentTest, ASaveThatFailsDuringPlayIsRetriedAndToldToThePlayerOnce) {
  TestWorld world;
  // Notices are kept for the whole process; taking them here drops what earlier tests left, so the
  // count below is this test's own.
  VARN::SaveDB::TakeNotices();
  Wallet wallet;
  wallet.Initialize();
  wallet.amount = 10;
  // The timer service's own commit at the focus loss, the save event's, and the explicit save.
  world.store.FailNextCommits(3);
  engine::Application::NotifyFocus(false);
  engine::Application::NotifyFocus(true);
  wallet.amount = 11;
  VARN::Varn::Core()->Save(true, false);
  auto notices = VARN::SaveDB::TakeNotices();
  ASSERT_EQ(notices.size(), 1u) << "one message, not one per failed commit";
  EXPECT_EQ(notices[0].key, VARN::SaveDB::NOTICE_SAVE_FAILED);
  // All three commits were used up by the failures, so no wallet is on disk yet, neither the 10
  // nor the 11.
  EXPECT_FALSE(world.store.CommittedSnapshot().contains("wallet"));
  wallet.amount = 12;
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("wallet"), R"({"Amount":"12","History":[]})");
  // Taking the notices emptied the list, and a save that succeeds adds no new one.
  EXPECT_TRUE(VARN::SaveDB::TakeNotices().empty());
}

}  // namespace
