/*
 * Runs the migration manager on prepared stores and checks which saves survive and what the
 * "migrations" record lists afterwards. StartOn provides the settings through engine::Resources,
 * fills and commits the store, runs the manager and returns what is committed; Versions reads the
 * record out of that. Whether the record exists decides how a start is treated: without it the
 * listed steps are only noted as applied, with it the steps it lacks are run. Resources and the
 * framework's core are shared by the whole process, so the order of providing, starting and
 * clearing matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/serialize/Json.h"
#include "framework/core/migrations/MigrationManager.h"
#include "framework/core/migrations/MigrationSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "support/TestWorld.h"

namespace {

using Disk = std::map<std::string, std::string>;

// A start of the game on `disk` with these migrations listed; what is on disk afterwards.
Disk StartOn(Disk disk, const std::string& listed) {
  // Read strictly, so a mistake in a test's own JSON fails here and not as a puzzling migration
  // result.
  auto settings = std::make_shared<VARN::MigrationSettings>();
  std::string error;
  EXPECT_TRUE(engine::FromJsonText(listed, *settings, engine::ReadMode::Strict, &error)) << error;
  TestWorld world;
  // The world's start ran the shipped migrations on an empty store; this is a start of a build
  // that lists `listed`, on `disk`.
  world.store.DeleteAll();
  for (const auto& [key, text] : disk) world.store.SetString(key, text);
  // Committed before the manager starts, so `disk` counts as what an earlier session left behind.
  EXPECT_TRUE(world.store.Commit());
  engine::Resources::Provide<VARN::MigrationSettings>(VARN::MigrationSettings::RESOURCE_PATH,
                                                      settings);
  VARN::MigrationManager().Start();
  Disk after = world.store.CommittedSnapshot();
  // Provided settings stay in Resources until cleared, and the next test would find them there.
  // The snapshot is already copied at this point.
  engine::Resources::Clear();
  return after;
}

std::vector<std::string> Versions(const Disk& disk) {
  std::vector<std::string> out;
  // at() throws when there is no record, which fails the test instead of passing as an empty list.
  const engine::Json record = engine::Json::parse(disk.at("migrations"));
  for (const auto& v : record["Versions"]) out.push_back(v);
  return out;
}

// The one listed step deletes the player's keys on an old installation but leaves the "migrations"
// record.
const char* const WIPE = R"({"migrations": [{"ID": "Migrate_1_1_0"}]})";

}  // namespace

TEST(MigrationsTest, AFreshInstallationCountsTheListedMigrationsAsAppliedAndKeepsItsSaves) {
  // There is no "migrations" key, so this is a fresh installation: the step is recorded without
  // being run, and "player" stays.
  Disk after = StartOn({{"player", "{}"}}, WIPE);
  EXPECT_EQ(after.count("player"), 1u);
  EXPECT_EQ(Versions(after),
            (std::vector<std::string>{"Migrate_1_1_0", "create_migrations_state"}));
}

TEST(MigrationsTest, AnOldInstallationLosesItsOtherKeysOnceAndKeepsTheRecord) {
  // An empty list is enough to make the installation an old one. Migrate_1_1_0 is missing from it,
  // so the step runs and its ID is added.
  Disk old = {{"player", "{}"}, {"income_objects", "{}"}, {"migrations", R"({"Versions": []})"}};
  Disk after = StartOn(old, WIPE);
  EXPECT_EQ(after.count("player"), 0u);
  EXPECT_EQ(after.count("income_objects"), 0u);
  EXPECT_EQ(Versions(after), std::vector<std::string>{"Migrate_1_1_0"});
  // A second start applies nothing and keeps what was written since.
  after["player"] = R"({"HardCurrency": 3})";
  // The record now lists Migrate_1_1_0; if the step ran again, the "player" text written above
  // would be gone.
  Disk again = StartOn(after, WIPE);
  EXPECT_EQ(again.at("player"), R"({"HardCurrency": 3})");
  EXPECT_EQ(Versions(again), std::vector<std::string>{"Migrate_1_1_0"});
}

TEST(MigrationsTest, WithoutSettingsNothingListedRunsAndTheSavesStay) {
  TestWorld world;
  world.store.SetString("player", "{}");
  world.store.SetString("migrations", R"({"Versions": []})");
  ASSERT_TRUE(world.store.Commit());
  // The temporary folder stands in for an assets folder without migration settings. The real root
  // is put back right after the start, since later tests load from it.
  engine::Resources::SetRoot(::testing::TempDir());
  VARN::MigrationManager().Start();
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  EXPECT_EQ(world.store.CommittedSnapshot().count("player"), 1u);
}

TEST(MigrationsTest, TheSettingsCheckNamesAnUnknownOrRepeatedId) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"migrations": [{"ID": "Migrate_9_9_9"}]})", "no migration step \"Migrate_9_9_9\""},
      {R"({"migrations": [{"ID": "Migrate_1_1_0"}, {"ID": "Migrate_1_1_0"}]})", "listed twice"},
      {R"({"migrations": [{"ID": ""}]})", "migrations[0].ID: empty"},
  };
  for (const auto& c : cases) {
    VARN::MigrationSettings settings;
    std::string error;
    // Each text is well-formed and must parse, so the refusal comes from Validate, which leaves
    // the reason in `error`.
    ASSERT_TRUE(engine::FromJsonText(c.text, settings, engine::ReadMode::Strict, &error));
    EXPECT_FALSE(settings.Validate(error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(MigrationsTest, TheCoreRunsThemOncePerProcessWhenStartUpAsksForThem) {
  // The framework's own step only: the game's steps are the game's to register.
  TestWorld world(Disk{{"migrations", "not json"}, {"player", "{}"}}, TestWorld::START_TICKS, [] {
    // Provided while the world is being set up, so the settings are in place when LoadComponents
    // asks for them below.
    auto settings = std::make_shared<VARN::MigrationSettings>();
    settings->migrations.push_back({"Migrate_1_1_0"});
    engine::Resources::Provide<VARN::MigrationSettings>(VARN::MigrationSettings::RESOURCE_PATH,
                                                        settings);
  });
  EXPECT_EQ(world.store.GetString("migrations").value_or(""), "not json")
      << "building the framework migrates nothing: the loader does it before the hub loads";
  VARN::Varn::Core()->LoadComponents();
  // The unreadable text is kept under a second key, because the new record takes its place under
  // "migrations".
  EXPECT_EQ(world.store.GetString("migrations.corrupt").value_or(""), "not json");
  EXPECT_EQ(Versions(world.store.CommittedSnapshot()),
            (std::vector<std::string>{"Migrate_1_1_0", "create_migrations_state"}))
      << "an unreadable record counts as none: the saves are kept";
  EXPECT_EQ(world.store.CommittedSnapshot().count("player"), 1u);
  // A second call in the same process (a restart walks the loader again) runs nothing.
  world.store.SetString("migrations", R"({"Versions": []})");
  // With an empty record a run would delete "player" and add an ID. Both keys staying as they are
  // shows that the second call skipped the migrations.
  ASSERT_TRUE(world.store.Commit());
  VARN::Varn::Core()->LoadComponents();
  EXPECT_EQ(world.store.GetString("migrations").value_or(""), R"({"Versions": []})");
  EXPECT_EQ(world.store.CommittedSnapshot().count("player"), 1u);
}
