// The designer tool's reports: ranges, JSON lines that read back exactly, tables with both texts,
// and errors that name the argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/balance/BalanceReport.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectCalculator.h"

namespace {

using FENK::BalanceReport;

// Counts newline characters, so a last line without its '\n' would not count. With one row printed
// per line, the result is the number of rows written.
long Lines(const std::ostringstream& out) {
  std::string text = out.str();
  return std::count(text.begin(), text.end(), '\n');
}

class BalanceToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is set before the reset, so whatever loads afterwards comes from the shipped
    // assets, even if an earlier test pointed the root elsewhere.
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    FENK::Databases::Reset();
  }
  const FENK::InfrastructureDb& Db() { return FENK::Databases::Infrastructure(); }
  // The other options keep their defaults. The comparisons below rely on a default accuracy of 2
  // and on a default Options meaning a table.
  BalanceReport::Options Json() {
    BalanceReport::Options options;
    options.json = true;
    return options;
  }
};

// first and last are compared only when ok is true; the rejected rows fill them with 0.
struct RangeCase {
  const char* text;
  bool ok;
  int32_t first;
  int32_t last;
};

TEST_F(BalanceToolTest, LevelRangesAreInclusiveAndNeverBackwards) {
  // Both ends must be plain digits that fit int32_t: "1..2147483648" is one past the largest.
  // Signs, blanks and fractions are refused even where the number itself would make sense, as in
  // "+1..2".
  const RangeCase cases[] = {
      {"1..5", true, 1, 5},   {"0..0", true, 0, 0},           {"7..7", true, 7, 7},
      {"5..1", false, 0, 0},  {"1-5", false, 0, 0},           {"..5", false, 0, 0},
      {"1..", false, 0, 0},   {"a..b", false, 0, 0},          {"-1..2", false, 0, 0},
      {"+1..2", false, 0, 0}, {"1..2147483648", false, 0, 0}, {"1..2.5", false, 0, 0},
      {"1 ..2", false, 0, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    auto range = BalanceReport::ParseLevels(c.text, "--levels", error);
    ASSERT_EQ(range.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(range->first, c.first) << c.text;
      EXPECT_EQ(range->last, c.last) << c.text;
    } else {
      // rfind with position 0 can match only at the very start, so this is a prefix test. The
      // message must open with the option name passed in and the quoted text; the wording after
      // that is left free.
      EXPECT_EQ(error.rfind("--levels: \"" + std::string(c.text) + "\"", 0), 0u) << error;
    }
  }
}

TEST_F(BalanceToolTest, ExactTextPlacesThePointOfTheFixedPoint) {
  // The value is an integer count of the smallest unit, so 123456 at two places is 1234.56. Small
  // values are padded to keep a digit before the point (5 gives "0.05"), and the sign stays in
  // front of the padding. With 0 places no point is written.
  const std::pair<int64_t, const char*> atTwo[] = {
      {123456, "1234.56"}, {5, "0.05"}, {0, "0.00"}, {-5, "-0.05"}, {-12345, "-123.45"}};
  for (const auto& [value, text] : atTwo) EXPECT_EQ(BalanceReport::ExactText(value, 2), text);
  EXPECT_EQ(BalanceReport::ExactText(7, 0), "7");
}

// The JSON of a row holds exactly the state's fields, the amounts as plain decimal text and the
// cycle as a number that reads back to the same float.
TEST_F(BalanceToolTest, ObjectRowsAreTheModelsFullStates) {
  std::ostringstream out;
  std::string error;
  // Levels 999 and 1000 at speed level 7 with the manager at level 2. The range includes both
  // ends, so two lines are expected.
  ASSERT_TRUE(BalanceReport::WriteObject(out, Db(), "pump_jack", {999, 1000}, 7, 2, Json(), error))
      << error;
  std::istringstream lines(out.str());
  std::string line;
  int32_t level = 999;
  const auto* object = Db().GetIncomeObject("pump_jack");
  const auto* manager = Db().GetManagerByObjectId("pump_jack");
  while (std::getline(lines, line)) {
    auto row = engine::Json::parse(line);
    std::vector<std::string> keys;
    for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
    // Vectors compare in order, so this pins the sequence of the fields as well as their names. A
    // field added to, removed from or moved within the row must be changed here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"Level", "LevelSpeed", "Income", "IncomeNext",
                                              "IncomeUpgradeCost", "Speed", "IsMaxSpeed",
                                              "SpeedUpgradeCost", "VisualState", "VisualStateNext",
                                              "CycleIncome"}));
    // The state is computed again with the same speed level, manager level and accuracy the report
    // used. Amounts are compared as text, since a JSON number could not hold large ones exactly.
    auto data = FENK::IncomeObjectCalculator::Full(*object, manager, level, 7, 2, 2);
    EXPECT_EQ(row["Level"], level);
    EXPECT_EQ(row["LevelSpeed"], 7);
    EXPECT_EQ(row["Income"], data.Income.ToString());
    EXPECT_EQ(row["IncomeUpgradeCost"], data.IncomeUpgradeCost.ToString());
    EXPECT_EQ(row["CycleIncome"], FENK::IncomeObjectCalculator::CycleIncome(data).ToString());
    // JSON numbers are read as double while Speed is a float, so the value is narrowed before
    // comparing. This holds only if the report wrote enough digits to recover the float.
    EXPECT_EQ(static_cast<float>(row["Speed"].get<double>()), data.Speed);
    EXPECT_EQ(row["IsMaxSpeed"], data.IsMaxSpeed);
    ++level;
  }
  // Starting at 999, two rows leave level at 1001. Without this check an empty report would skip
  // the loop and pass.
  EXPECT_EQ(level, 1001);
}

TEST_F(BalanceToolTest, TablesShowTheExactAndTheCompactText) {
  std::ostringstream out;
  std::string error;
  BalanceReport::Options table;
  ASSERT_TRUE(BalanceReport::WriteObject(out, Db(), "oil_well", {40, 40}, 1, 0, table, error));
  // A null manager with level 0 matches the manager level of 0 passed to the report above.
  auto data =
      FENK::IncomeObjectCalculator::Full(*Db().GetIncomeObject("oil_well"), nullptr, 40, 1, 0, 2);
  // The same cost must appear in both notations. A cost of 123456, for example, reads "1234.56" in
  // the exact text and "1,23K" in the compact one.
  EXPECT_NE(out.str().find(BalanceReport::ExactText(data.IncomeUpgradeCost, 2)), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(FENK::BigIntegerExtension::ToFormatString(data.IncomeUpgradeCost, 2)),
            std::string::npos)
      << out.str();
  // Columns line up: every line is as wide as the header.
  std::istringstream lines(out.str());
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_EQ(header.size(), row.size());
}

TEST_F(BalanceToolTest, EveryShippedIdPrintsFromUnbuiltToHighLevels) {
  // Both reports go into one stream: levels 0, 1 and 2 give three lines and level 1000 gives one,
  // hence four. Level 0 is the object before it is built.
  for (const auto& object : Db().GetIncomeObjects()) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(BalanceReport::WriteObject(out, Db(), object.Id, {0, 2}, 1, 0, Json(), error))
        << object.Id << ": " << error;
    EXPECT_TRUE(
        BalanceReport::WriteObject(out, Db(), object.Id, {1000, 1000}, 30, 0, Json(), error))
        << object.Id << ": " << error;
    EXPECT_EQ(Lines(out), 4) << object.Id;
  }
  for (const auto& transport : Db().GetTransport()) {
    const auto* manager = Db().GetManagerByObjectId(transport.Id);
    // Level 0 means not hired and each upgrade row adds one level, so the row count is the highest
    // level. A transport without a manager must get 0, because any other level is refused.
    int32_t managerLevel = manager ? static_cast<int32_t>(manager->Upgrades.size()) : 0;
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(BalanceReport::WriteTransport(out, Db(), transport.Id, {0, 100}, managerLevel,
                                              Json(), error))
        << transport.Id << ": " << error;
    EXPECT_EQ(Lines(out), 101) << transport.Id;
  }
}

struct ArgumentCase {
  const char* what;
  std::string id;
  int32_t levelSpeed;
  int32_t managerLevel;
  const char* error;
};

TEST_F(BalanceToolTest, BadArgumentsNameTheArgumentAndPrintNothing) {
  // Each row has one bad argument and the rest valid, so the expected message can come from that
  // argument alone. A transport's id is a real id, but it is looked up only among the income
  // objects.
  const ArgumentCase objects[] = {
      {"unknown id", "oil_wel", 1, 0, R"(ID: no income object "oil_wel")"},
      {"a transport's id", "tanker_truck", 1, 0, R"(ID: no income object "tanker_truck")"},
      {"speed level 0", "oil_well", 0, 0, "--speed-level: must be from 1 to 10000, is 0"},
      {"speed level past the last", "oil_well", 2147483647, 0,
       "--speed-level: must be from 1 to 10000, is 2147483647"},
      {"no manager", "roadside_pump", 1, 1,
       R"(--manager-level: income object "roadside_pump" has no manager)"},
      {"past the last manager level", "oil_well", 1, 5,
       R"(--manager-level: manager "mgr_wally" has levels 0 to 4, not 5)"},
      {"negative manager level", "oil_well", 1, -1,
       "--manager-level: must be 0 (not hired) or more, is -1"},
  };
  for (const auto& c : objects) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(BalanceReport::WriteObject(out, Db(), c.id, {1, 3}, c.levelSpeed, c.managerLevel,
                                            Json(), error))
        << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // Arguments have to be checked before the first row is written, so a refused call leaves no
    // partial report.
    EXPECT_EQ(out.str(), "") << c.what;
  }
  // The three refused calls below share this stream, and the single check at the end covers them
  // all.
  std::ostringstream out;
  std::string error;
  EXPECT_FALSE(
      BalanceReport::WriteObject(out, Db(), "oil_well", {1, 2147483647}, 1, 0, Json(), error));
  EXPECT_EQ(error, "--levels: 1..2147483647 is not a range within 0..10000");
  EXPECT_FALSE(BalanceReport::WriteTransport(out, Db(), "tanker_truck", {1, 3}, 1, Json(), error));
  EXPECT_EQ(error, R"(--manager-level: transport "tanker_truck" has no manager)");
  // The amount is already in fixed point and so must be a whole number: 1.5 at accuracy 2 would be
  // passed as 150.
  EXPECT_FALSE(BalanceReport::WriteFormat(out, "1.5", Json(), error));
  EXPECT_EQ(error.rfind(R"(AMOUNT: "1.5" is not)", 0), 0u) << error;
  EXPECT_EQ(out.str(), "");
}

TEST_F(BalanceToolTest, FormatUsesTheCompactNotationAtTheGivenAccuracy) {
  BalanceReport::Options options;
  // The three outputs collect in one stream while the options change between calls. At accuracy 0
  // the amount is a whole count; at accuracy 2, 105 means 1.05 and 123456 means 1234.56, shortened
  // to "1,23K". The JSON form also repeats the raw amount.
  options.accuracy = 0;
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(BalanceReport::WriteFormat(out, "1234567890123456789", options, error));
  options.accuracy = 2;
  ASSERT_TRUE(BalanceReport::WriteFormat(out, "105", options, error));
  options.json = true;
  ASSERT_TRUE(BalanceReport::WriteFormat(out, "123456", options, error));
  EXPECT_EQ(out.str(), "1,23ab\n1.05\n{\"Amount\":\"123456\",\"Accuracy\":2,\"Text\":\"1,23K\"}\n");
}

TEST_F(BalanceToolTest, ValidationListsEveryProblemOfTheContentItChecks) {
  std::ostringstream out;
  EXPECT_TRUE(BalanceReport::WriteValidation(out, BalanceReport::Options{}));
  EXPECT_EQ(out.str().rfind("content is valid", 0), 0u) << out.str();

  // The temporary folder holds none of the assets, so each resource the validation asks for is
  // reported missing. The echo is off meanwhile to keep those expected errors out of the test
  // output.
  engine::Resources::SetRoot(::testing::TempDir());
  engine::Log::SetEchoToStderr(false);
  std::ostringstream broken;
  EXPECT_FALSE(BalanceReport::WriteValidation(broken, Json()));
  engine::Log::SetEchoToStderr(true);
  auto report = engine::Json::parse(broken.str());
  EXPECT_EQ(report["Valid"], false);
  // Missing: the global and the framework settings, the eight databases and the root template.
  EXPECT_EQ(report["Problems"].size(), 11u) << broken.str();
  // The root is static and outlives the test, so it is put back for whatever runs next.
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
}

}  // namespace
