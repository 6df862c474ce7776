// Saved records that parse but hold what the game can never produce, fed through the real
// loading path of every model: nothing crashes, the log names the key, the text is kept, and
// the model starts from its default record or from the mended one.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "EconomyFixture.h"
#include "engine/PreferencesStoreTestSupport.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"
#include "game/economy/EconomyLimits.h"

namespace {

using economy_test::Hub;
using economy_test::TestContent;
using engine::BigInteger;

// Plants one damaged record at a time in a fresh test world's store, lets the hub load it, and
// checks three things: the state the player gets, the warning, and what is on disk after a save. A
// table of cases supplies the store key, the text, the expected treatment and a check on the hub;
// one loop runs them all. A second test carries the store from world to world to see how copies of
// unreadable text pile up. The expected values come from the content in the economy fixture.
constexpr int64_t TICKS_PER_SECOND = engine::WallClock::TICKS_PER_SECOND;
const std::string NOW = std::to_string(TestWorld::START_TICKS);
// Far enough back that an accepted record would have time away to be paid for, so an unchanged
// balance means something.
const std::string HOUR_AGO = std::to_string(TestWorld::START_TICKS - 3600 * TICKS_PER_SECOND);

// Wraps object entries in an otherwise valid record. Its stamp is the test world's start, so no
// time away blurs the result. The extra text lands just before the closing brace and must bring
// its own leading comma.
std::string Objects(const std::string& entries, const std::string& extra = "") {
  return R"({"Objects":[)" + entries + R"(],"LastTimeInGame":)" + NOW +
         R"(,"MaxTimeOfflineIncome":120)" + extra + "}";
}

// Refused and Mended records face the same warning and disk checks and differ only in what the
// case's own check expects. Filled ends the loop body early, as no copy should exist.
enum class Outcome {
  Refused,  // the whole record is replaced by the default one
  Mended,   // the record is kept with the clamp or drop applied
  Filled,   // missing fields take the new game's values; nothing needed keeping
};

// The key names both the record in the store and, with ".corrupt" added, the place where its text
// is kept.
struct HostileCase {
  const char* name;
  const char* key;
  std::string text;
  Outcome outcome;
  // What the player sees once the hub has started on this record.
  std::function<void(Hub&)> check;
};

int32_t Level(Hub& hub, const char* id) {
  return hub.incomeObjects->Model().GetStateLight(id).Level;
}

TEST(HostileRecordsTest, EveryModelRefusesOrMendsWhatTheGameCannotReach) {
  const int32_t maxLevel = FENK::EconomyLimits::MAX_LEVEL;
  const HostileCase cases[] = {
      {"income level int32 max", "income_objects",
       Objects(R"({"Id":"well","Level":2147483647,"LevelSpeed":1})"), Outcome::Mended,
       [&](Hub& hub) {
         EXPECT_EQ(Level(hub, "well"), maxLevel);
         // The level was cut to one the tables can still be evaluated at, so the full state has
         // its data.
         EXPECT_TRUE(hub.incomeObjects->Model().GetStateFull("well").Data.has_value());
         EXPECT_FALSE(hub.incomeObjects->Upgrade("well")) << "no level past the last one";
       }},
      {"income level 10^8", "income_objects",
       Objects(R"({"Id":"well","Level":100000000,"LevelSpeed":1})"), Outcome::Mended,
       [&](Hub& hub) { EXPECT_EQ(Level(hub, "well"), maxLevel); }},
      {"speed level past the shortest cycle", "income_objects",
       Objects(R"({"Id":"well","Level":2,"LevelSpeed":2000000000})"), Outcome::Mended,
       [](Hub& hub) {
         const auto well = hub.incomeObjects->Model().GetStateFull("well");
         EXPECT_EQ(well.LevelSpeed, 4) << "10 s - 2 s per level reaches 4 s at level 4";
         EXPECT_TRUE(well.Data->IsMaxSpeed);
       }},
      {"negative income level", "income_objects",
       Objects(R"({"Id":"well","Level":-5,"LevelSpeed":1})"), Outcome::Refused,
       [](Hub& hub) {
         // A negative level is not raised to 0 within the record: the default record takes over,
         // and the well is open in it because it has no unlock conditions.
         EXPECT_EQ(Level(hub, "well"), 0);
         EXPECT_TRUE(hub.incomeObjects->Model().IsUnlocked("well")) << "a new game's objects";
       }},
      {"unknown object id", "income_objects",
       Objects(
           R"({"Id":"well","Level":3,"LevelSpeed":1},{"Id":"moon_base","Level":9,"LevelSpeed":1})"),
       Outcome::Mended,
       [](Hub& hub) {
         // Only the unknown entry is dropped; the valid one beside it keeps its level.
         EXPECT_EQ(Level(hub, "well"), 3);
         EXPECT_FALSE(hub.incomeObjects->Model().IsUnlocked("moon_base"));
       }},
      {"duplicate object entry", "income_objects",
       Objects(R"({"Id":"well","Level":1,"LevelSpeed":1},{"Id":"well","Level":7,"LevelSpeed":1})"),
       Outcome::Mended,
       [](Hub& hub) {
         // The first entry wins, so the level is 1 and not 7.
         EXPECT_EQ(Level(hub, "well"), 1);
         // Amounts are in fixed point with two decimals, so 550 stands for 5.50.
         EXPECT_EQ(hub.incomeObjects->GeIncomeObjectsPerMinute(false), BigInteger(550))
             << "the well's income is counted once";
       }},
      {"offline cap int32 max", "income_objects",
       R"({"Objects":[{"Id":"well","Level":1,"LevelSpeed":1}],"LastTimeInGame":)" + HOUR_AGO +
           R"(,"MaxTimeOfflineIncome":2147483647})",
       Outcome::Refused,
       [](Hub& hub) {
         // The value is the default, not the oversized number cut down to some limit.
         EXPECT_EQ(hub.incomeObjects->MutableModel().GetMaxTimeOfflineIncome(), 120);
         // 10000 is the starting 100 in fixed point. The stamp lies an hour back, so offline
         // income would have shown here.
         EXPECT_EQ(hub.Soft(), BigInteger(10000)) << "no offline income from a refused record";
       }},
      {"stamp int64 min", "income_objects",
       R"({"Objects":[{"Id":"well","Level":1,"LevelSpeed":1}],"LastTimeInGame":-9223372036854775808,"MaxTimeOfflineIncome":120})",
       Outcome::Refused, [](Hub& hub) { EXPECT_EQ(hub.Soft(), BigInteger(10000)); }},
      {"transport state 2^63", "transport",
       R"({"TransportUnits":[{"Id":"truck","Level":4,"State":9223372036854775808}]})",
       Outcome::Refused,
       [](Hub& hub) {
         // Level 4 is valid in itself, but the bad state beside it costs the whole record, so the
         // truck is back at 0.
         EXPECT_EQ(hub.transport->Model().GetStateLight("truck").Level, 0);
         EXPECT_TRUE(hub.transport->Model().IsUnlock("truck")) << "a new game's transports";
       }},
      {"transport state undefined", "transport",
       R"({"TransportUnits":[{"Id":"truck","Level":4,"State":2}]})", Outcome::Refused,
       [](Hub& hub) { EXPECT_EQ(hub.transport->Model().GetStateLight("truck").Level, 0); }},
      {"negative transport level", "transport",
       R"({"TransportUnits":[{"Id":"truck","Level":-1,"State":0}]})", Outcome::Refused,
       [](Hub& hub) { EXPECT_EQ(hub.transport->Model().GetStateLight("truck").Level, 0); }},
      {"transport level int32 max, an unknown and a duplicate", "transport",
       R"({"TransportUnits":[{"Id":"truck","Level":2147483647,"State":0},)"
       R"({"Id":"hovercraft","Level":1,"State":0},{"Id":"truck","Level":1,"State":0}]})",
       Outcome::Mended,
       [&](Hub& hub) {
         EXPECT_EQ(hub.transport->Model().GetStateLight("truck").Level, maxLevel);
         EXPECT_FALSE(hub.transport->Model().IsUnlock("hovercraft"));
         // The truck's last table row starts at level 10 and gives 6, and it goes on applying at
         // the highest level. The later duplicate with level 1 would have given 2.
         EXPECT_EQ(hub.transport->Model().GetCapacity("truck").first, 6);
       }},
      {"negative manager cards", "managers",
       R"({"Managers":[{"Id":"well_manager","Level":1,"Cards":-3}]})", Outcome::Refused,
       [](Hub& hub) { EXPECT_FALSE(hub.managers->Model().IsHire("well_manager")); }},
      {"manager level past the last row, an unknown and a duplicate", "managers",
       R"({"Managers":[{"Id":"well_manager","Level":2147483647,"Cards":4},)"
       R"({"Id":"ghost","Level":1,"Cards":0},{"Id":"well_manager","Level":1,"Cards":0}]})",
       Outcome::Mended,
       [](Hub& hub) {
         const auto manager = hub.managers->Model().GetStateFull("well_manager");
         // A manager is held to the number of rows in its own table, not to the general level
         // limit used for objects and transports.
         EXPECT_EQ(manager.Level, 3) << "the manager's table has three rows";
         // Cutting the level leaves the rest of the entry alone, and the duplicate's 0 cards are
         // ignored.
         EXPECT_EQ(manager.Cards, 4);
         EXPECT_TRUE(manager.Data->MaxUpgrade);
         EXPECT_FALSE(hub.managers->Model().IsHire("ghost"));
       }},
      {"empty player record", "player", "{}", Outcome::Filled,
       [](Hub& hub) {
         EXPECT_EQ(hub.Soft(), BigInteger(10000)) << "the new game's 100, not 0";
         // Hard currency and coins are filled from the player content as well, not left at zero.
         EXPECT_EQ(hub.player->Model().HardCurrency(), 5);
         EXPECT_EQ(hub.player->Model().Coins(), 50);
       }},
      {"negative coins", "player",
       R"({"HardCurrency":1,"SoftCurrency":"500","Coins":-1,"Tokens":0})", Outcome::Refused,
       [](Hub& hub) { EXPECT_EQ(hub.player->Model().Coins(), 50); }},
      {"duplicate storage record", "storages",
       R"({"Storages":[{"Id":"well_yard","CargoCount":4},{"Id":"well_yard","CargoCount":9}]})",
       Outcome::Mended,
       [](Hub& hub) { EXPECT_EQ(hub.storages->Model().GetCargoCount("well_yard"), 4); }},
      {"timer stamp int64 min", "time",
       R"({"SaveTimestamp":-9223372036854775808,"Events":[{"ID":"g","Time":50,"IsPaused":false,"TimeType":0,"IsSave":true,"State":0}],"Watches":[]})",
       Outcome::Refused, [](Hub&) { EXPECT_FALSE(VARN::Varn::Core()->Time()->IsExistEvent("g")); }},
      {"timer of an unknown type", "time",
       R"({"SaveTimestamp":)" + NOW +
           R"(,"Events":[{"ID":"g","Time":50,"IsPaused":false,"TimeType":7,"IsSave":true,"State":0}],"Watches":[]})",
       Outcome::Refused, [](Hub&) { EXPECT_FALSE(VARN::Varn::Core()->Time()->IsExistEvent("g")); }},
      {"timer time past int64 seconds", "time",
       R"({"SaveTimestamp":)" + NOW +
           R"(,"Events":[{"ID":"g","Time":1e300,"IsPaused":false,"TimeType":1,"IsSave":true,"State":0}],"Watches":[]})",
       Outcome::Refused,
       [](Hub&) { EXPECT_EQ(VARN::Varn::Core()->Time()->GetRemainingTimeEvent("g"), -1); }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the world and the hub so that it hears warnings raised while they load.
    engine::testing::LogRecorder log;
    // The text is in the store before the hub exists, so the models meet it on their normal
    // loading path.
    TestWorld world({{c.key, c.text}}, TestWorld::START_TICKS);
    // Must come before the hub, whose controllers work from this content; it is also torn down
    // after the hub, as locals go in reverse order.
    TestContent content;
    Hub hub(world);
    world.Step();
    c.check(hub);

    const std::string corrupt = std::string(c.key) + ".corrupt";
    const auto warnings = log.Lines(engine::LogType::Warning);
    // One line has to hold both names. The key is searched with its quotes because a bare "player"
    // would also be found inside "player.corrupt".
    const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find(std::string("\"") + c.key + "\"") != std::string::npos &&
             w.find(corrupt) != std::string::npos;
    });
    // Saved only after the case's check, so that the check sees the state as loaded and the
    // snapshot below shows what was then written.
    VARN::Varn::Core()->Save(true, false);
    const auto& disk = world.store.CommittedSnapshot();
    if (c.outcome == Outcome::Filled) {
      EXPECT_FALSE(disk.contains(corrupt));
      continue;
    }
    EXPECT_TRUE(named) << "no warning names the key and where its text is kept";
    // Has to stop the test on failure, since the lookup on the next line would throw for a key
    // that is not there.
    ASSERT_TRUE(disk.contains(corrupt));
    EXPECT_EQ(disk.at(corrupt), c.text) << "the text as it was is kept on disk";
    // Had the damaged text stayed under its own key, the next start would meet it again.
    EXPECT_NE(disk.at(c.key), c.text) << "the record was written again as the game holds it";
  }
}

// Three starts in a row on the same store, each finding an unusable player record: text that
// doesn't parse, text that parses but holds a negative amount, then the first text again.
TEST(HostileRecordsTest, ASecondUnreadableTextForAKeyKeepsBothCopies) {
  std::map<std::string, std::string> committed{{"player", "{broken"}};
  int64_t now = TestWorld::START_TICKS;
  for (const char* text : {"{broken", R"({"SoftCurrency":"-5"})", "{broken"}) {
    // Replaces only the live record; copies kept by earlier rounds stay in the map and go into the
    // next world.
    committed["player"] = text;
    TestWorld world(committed, now);
    TestContent content;
    Hub hub(world);
    world.Step();
    VARN::Varn::Core()->Save(true, false);
    // Taken while the world is alive, because its store is gone at the end of the round.
    committed = world.store.CommittedSnapshot();
  }
  // The first copy isn't overwritten: the second, different text takes the suffix ".2", and the
  // third round finds its text already kept and adds nothing.
  EXPECT_EQ(committed.at("player.corrupt"), "{broken");
  EXPECT_EQ(committed.at("player.corrupt.2"), R"({"SoftCurrency":"-5"})");
  EXPECT_FALSE(committed.contains("player.corrupt.3")) << "the same text is not kept twice";
}

}  // namespace
