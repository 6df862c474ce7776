// Broken infrastructure content is refused when it loads, with a message that names the asset,
// the record and the field; the registry then serves an empty database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "game/economy/database/Databases.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Sound content touching every rule: a spawner open from the start with a manager and a speed
// gate, a shop behind it, a simple and a managed transport with its manager, a storage.
const char* const VALID = R"({
  "Managers": [
    {"Id": "wally", "ObjectId": "well", "Rarity": 0, "Upgrades": [
      {"Level": 1, "Cost": 10, "Cards": 1, "Improvements": [{"ImprovementType": 2, "Quantity": 1.5}]},
      {"Level": 2, "Cost": 20, "Cards": 2, "Improvements": [{"ImprovementType": 2, "Quantity": 2}]}]},
    {"Id": "nina", "ObjectId": "convoy", "Rarity": 2, "Upgrades": [
      {"Level": 1, "Cost": 10, "Cards": 1, "Improvements": [
        {"ImprovementType": 0, "Quantity": 4}, {"ImprovementType": 1, "Quantity": 1.2}]}]}
  ],
  "Transport": [
    {"Id": "truck", "TransportType": 0, "StartSpeed": 10, "StepSpeed": 0.5, "StartCapacity": 2,
     "UnlockConditions": [], "Upgrades": [
       {"Level": 1, "Base": "7", "Increment": 1.16, "Improvements": [{"ImprovementType": 0, "Quantity": 2}]},
       {"Level": 5, "Base": "10", "Increment": 1.16, "Improvements": [{"ImprovementType": 0, "Quantity": 3}]}]},
    {"Id": "convoy", "TransportType": 1, "StartSpeed": 11, "StepSpeed": 0, "StartCapacity": 2,
     "UnlockConditions": [{"UnlockConditionType": 2, "Name": "kiosk", "Value": 5}], "Upgrades": []}
  ],
  "IncomeObjects": [
    {"Id": "well", "Group": "spawners", "UnlockConditions": [],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "10", "BaseIncomeValue": "60", "IncCostValue": 1.16, "IncIncomeValue": 1.12},
       {"Level": 10, "BaseCostValue": "12", "BaseIncomeValue": "90", "IncCostValue": 1.15, "IncIncomeValue": 1.1}]},
     "Speed": {"StartSpeed": 4, "StepSpeed": 0.1, "MaxSpeed": 1,
       "Upgrades": [{"Level": 1, "BaseCostValue": "36", "IncCostValue": 1.3}],
       "UnlockConditionsSpeed": [{"Level": 21, "UnlockCondition": {"UnlockConditionType": 0, "Name": "wally", "Value": 1}}],
       "Improvements": [{"Level": 1, "Improvement": {"ImprovementType": 3, "Quantity": 0}},
                        {"Level": 8, "Improvement": {"ImprovementType": 3, "Quantity": 1}}]}},
    {"Id": "kiosk", "Group": "shops",
     "UnlockConditions": [{"UnlockConditionType": 2, "Name": "well", "Value": 5}],
     "Income": {"Upgrades": [
       {"Level": 0, "BaseCostValue": "3000", "BaseIncomeValue": "4000", "IncCostValue": 1.16, "IncIncomeValue": 1.12}]},
     "Speed": {"StartSpeed": 8, "StepSpeed": 0.2, "MaxSpeed": 2,
       "Upgrades": [{"Level": 1, "BaseCostValue": "9000", "IncCostValue": 1.3}],
       "UnlockConditionsSpeed": [], "Improvements": []}}
  ],
  "Storages": [{"Id": "yard", "Capacity": 12}]
})";

// A folder of assets holding one infrastructure file, served as the resource root while it
// lives.
class ContentFolder {
 public:
  // The process id keeps parallel test runs apart and the serial keeps folders within one process
  // apart. The resource root stays as it was until Write is called.
  ContentFolder() {
    static std::atomic<int> serial{0};
    _root = fs::temp_directory_path() /
            ("fuelhub-db-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(_root / "Databases");
  }
  // The root goes back to the shipped assets before the folder is deleted, and the registry is
  // reset so that later tests don't read this folder's content. Passing an error code keeps
  // remove_all from throwing file system errors out of a destructor.
  ~ContentFolder() {
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    FENK::Databases::Reset();
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  void Write(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the root is pointed at the folder. Writing again replaces the earlier text.
    std::ofstream(_root / "Databases" / "Infrastructure.json") << text;
    engine::Resources::SetRoot(_root);
  }

 private:
  fs::path _root;
};

// What the resources say when asked for the asset written from `content`; empty when accepted.
std::string LoadError(const Json& content) {
  // The folder lives until this function returns, so the pointer from Load is tested while the
  // asset's root is still in place; callers get a string and no pointer into the resources.
  ContentFolder folder;
  folder.Write(content.dump());
  std::string error;
  // Refusals are expected here, so the log's echo is silenced for the length of the load and
  // switched back on afterwards.
  engine::Log::SetEchoToStderr(false);
  const auto* db = engine::Resources::Load<FENK::InfrastructureDb>(
      FENK::InfrastructureDb::RESOURCE_PATH, &error);
  engine::Log::SetEchoToStderr(true);
  return db ? std::string() : error;
}

// Each call parses the text afresh, so whatever a case breaks in its copy doesn't carry over to
// the next case.
Json Valid() { return Json::parse(VALID); }

// This is the baseline for the broken cases: because the unchanged content loads, an error there
// comes from the one edit that the case made.
TEST(InfrastructureValidationTest, SoundContentLoads) { EXPECT_EQ(LoadError(Valid()), ""); }

// One edit to sound content and the text it must provoke. The message may be just a part of the
// error, so a case can leave out the end of a long sentence.
struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  const char* message;  // expected inside the error, after the asset's name
};

TEST(InfrastructureValidationTest, BrokenContentIsRefusedNamingRecordAndField) {
  // Returning a reference matters: the edits have to land in the case's document, and a returned
  // copy would leave that document sound.
  auto well = [](Json& c) -> Json& { return c["IncomeObjects"][0]; };
  const BrokenCase cases[] = {
      {"income rows out of order", [&](Json& c) { well(c)["Income"]["Upgrades"][1]["Level"] = 1; },
       R"(IncomeObjects "well": Income.Upgrades[1].Level: rows must ascend by level)"},
      {"first income row above level 1",
       [&](Json& c) { well(c)["Income"]["Upgrades"][0]["Level"] = 2; },
       R"(IncomeObjects "well": Income.Upgrades[0].Level: the first row must start at level 1 or below)"},
      {"empty income table", [&](Json& c) { well(c)["Income"]["Upgrades"] = Json::array(); },
       R"(IncomeObjects "well": Income.Upgrades: needs a row at level 1 or below)"},
      {"first speed row above level 1",
       [&](Json& c) { well(c)["Speed"]["Upgrades"][0]["Level"] = 3; },
       R"(IncomeObjects "well": Speed.Upgrades[0].Level: the first row must start)"},
      {"first transport row above level 1",
       [](Json& c) { c["Transport"][0]["Upgrades"][0]["Level"] = 2; },
       R"(Transport "truck": Upgrades[0].Level: the first row must start)"},
      {"simple transport row without capacity",
       [](Json& c) {
         // The row at level 5 keeps an improvement, but of type 1 instead of type 0. The list
         // isn't empty, so what is refused is the lack of capacity and not the lack of
         // improvements.
         c["Transport"][0]["Upgrades"][1]["Improvements"] =
             Json::parse(R"([{"ImprovementType": 1, "Quantity": 1.5}])");
       },
       R"(Transport "truck": Upgrades[1].Improvements: a simple transport row needs a TransportCapacity improvement)"},
      {"manager without rows", [](Json& c) { c["Managers"][0]["Upgrades"] = Json::array(); },
       R"(Managers "wally": Upgrades: a manager needs at least one row)"},
      {"condition names an unknown object",
       [](Json& c) { c["IncomeObjects"][1]["UnlockConditions"][0]["Name"] = "wel"; },
       R"(IncomeObjects "kiosk": UnlockConditions[0].Name: no income object "wel")"},
      {"transport condition names an unknown manager",
       [](Json& c) {
         // The condition is replaced whole, because a manager's name belongs with type 0 while the
         // sound content has type 2, which looks its name up among the income objects.
         c["Transport"][1]["UnlockConditions"][0] =
             Json::parse(R"({"UnlockConditionType": 0, "Name": "nobody", "Value": 1})");
       },
       R"(Transport "convoy": UnlockConditions[0].Name: no manager "nobody")"},
      {"manager works for an unknown object", [](Json& c) { c["Managers"][0]["ObjectId"] = "x"; },
       R"(Managers "wally": ObjectId: no income object or transport "x")"},
      {"duplicate object id", [](Json& c) { c["IncomeObjects"][1]["Id"] = "well"; },
       R"(IncomeObjects "well": Id: duplicate: IncomeObjects[0] has the same id)"},
      {"duplicate storage id",
       [](Json& c) { c["Storages"].push_back(Json::parse(R"({"Id": "yard", "Capacity": 3})")); },
       R"(Storages "yard": Id: duplicate: Storages[0] has the same id)"},
      {"empty id", [](Json& c) { c["Transport"][0]["Id"] = ""; },
       R"(Transport[0]: Id: must not be empty)"},
      {"price that is not a number",
       [&](Json& c) { well(c)["Income"]["Upgrades"][0]["BaseCostValue"] = "12a"; },
       R"(IncomeObjects "well": Income.Upgrades[0].BaseCostValue: "12a" is not a whole amount)"},
      {"price written as a JSON number",
       [&](Json& c) { well(c)["Income"]["Upgrades"][0]["BaseCostValue"] = 12; },
       R"(IncomeObjects[0].Income.Upgrades[0].BaseCostValue: expected an amount as decimal text)"},
      {"speed gate on another manager",
       [&](Json& c) {
         // "nina" exists but works for "convoy", so this reaches the rule about the object's own
         // manager and not the one about unknown names.
         well(c)["Speed"]["UnlockConditionsSpeed"][0]["UnlockCondition"]["Name"] = "nina";
       },
       R"(IncomeObjects "well": Speed.UnlockConditionsSpeed[0].UnlockCondition.Name: must name the object's manager "wally")"},
      {"object behind a transport condition, which never opens objects",
       [](Json& c) { c["IncomeObjects"][1]["UnlockConditions"][0]["UnlockConditionType"] = 1; },
       R"(IncomeObjects "kiosk": UnlockConditions[0].UnlockConditionType: an income object unlocks only on IncomeObjectLevel)"},
      {"objects waiting for each other",
       [](Json& c) {
         // "kiosk" already waits for "well" at level 5; now "well" waits for "kiosk" at level 1.
         // Both names exist and each condition is sound alone, so the fault shows only when the
         // conditions are followed from object to object.
         c["IncomeObjects"][0]["UnlockConditions"] =
             Json::parse(R"([{"UnlockConditionType": 2, "Name": "kiosk", "Value": 1}])");
       },
       R"(IncomeObjects "well": UnlockConditions: can never all hold)"},
      {"unknown improvement type",
       [](Json& c) { c["Managers"][0]["Upgrades"][0]["Improvements"][0]["ImprovementType"] = 9; },
       R"(Managers "wally": Upgrades[0].Improvements[0].ImprovementType: 9 is not a known type)"},
      {"second manager for one object",
       [](Json& c) {
         // The copy gets an id of its own, otherwise the duplicate id would be a second fault.
         // What remains is that two managers name "well" as their object.
         Json copy = c["Managers"][0];
         copy["Id"] = "wilma";
         c["Managers"].push_back(copy);
       },
       R"(Managers "wilma": ObjectId: "well" already has manager "wally")"},
      {"managed transport's manager row without speed",
       [](Json& c) {
         // Capacity stays and speed goes. "convoy" has TransportType 1, and for such a transport
         // each manager row has to bring a TransportSpeed improvement.
         c["Managers"][1]["Upgrades"][0]["Improvements"] =
             Json::parse(R"([{"ImprovementType": 0, "Quantity": 4}])");
       },
       R"(Managers "nina": Upgrades[0].Improvements: a managed transport's manager row needs a TransportSpeed improvement)"},
      {"cycle of no length", [&](Json& c) { well(c)["Speed"]["MaxSpeed"] = 0; },
       R"(IncomeObjects "well": Speed.MaxSpeed: must be a positive cycle length)"},
      {"manager level that does not exist",
       [&](Json& c) {
         // "wally" has rows for levels 1 and 2, so a gate that waits for level 3 could not open.
         well(c)["Speed"]["UnlockConditionsSpeed"][0]["UnlockCondition"]["Value"] = 3;
       },
       R"(Speed.UnlockConditionsSpeed[0].UnlockCondition.Value: manager "wally" has only 2 levels)"},
      {"missing field", [](Json& c) { c["Storages"][0].erase("Capacity"); },
       R"(Storages[0].Capacity: missing field)"},
  };
  for (const auto& c : cases) {
    // Every case starts from a new copy and goes through the whole path: edit, write to disk,
    // load, compare the error.
    Json content = Valid();
    c.breakIt(content);
    std::string error = LoadError(content);
    EXPECT_NE(error.find(R"(resource "Databases/Infrastructure": )"), std::string::npos)
        << c.what << ": " << error;
    // Broken rules name the record by its id, as in IncomeObjects "well", while a missing field or
    // a value of the wrong JSON type is named by its position, as in IncomeObjects[0]. An empty id
    // falls back to the position too.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(InfrastructureValidationTest, EveryProblemIsListedOnce) {
  Json content = Valid();
  content["Storages"][0]["Capacity"] = 0;
  content["Managers"][0]["Rarity"] = 5;
  // The content is read straight into a database without the resources. Both values have the right
  // JSON type, so even a strict read succeeds; the ranges are checked by Problems.
  FENK::InfrastructureDb db;
  engine::JsonReader reader(engine::ReadMode::Strict);
  ASSERT_TRUE(reader.Read(content, db, "")) << reader.Error();
  // The whole list is compared, so a repeated or additional problem fails the test. The manager
  // comes first although the storage was broken first, and the texts don't carry the asset's name,
  // which is added on loading.
  EXPECT_EQ(db.Problems(),
            (std::vector<std::string>{
                R"(Managers "wally": Rarity: 5 is not a rarity (0 to 2))",
                R"(Storages "yard": Capacity: a storage must hold at least 1 barrel, holds 0)"}));
}

// The registry serves an empty database for refused content, reports it once however often it
// is asked, and reads the asset again once it changes.
TEST(DatabasesTest, RefusedContentReadsAsEmptyAndIsReportedOnce) {
  // The folder is declared first and so destroyed last, after everything else in the test has
  // finished with it.
  ContentFolder folder;
  Json content = Valid();
  content["IncomeObjects"][1]["Id"] = "well";
  folder.Write(content.dump());

  int errors = 0;
  engine::Log::SetEchoToStderr(false);
  // Counts just the errors that mention this asset, so other log lines don't disturb the result.
  // The callback holds a reference to a local and must be removed before the test ends.
  int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& message) {
    if (type == engine::LogType::Error &&
        message.find("Databases/Infrastructure") != std::string::npos)
      ++errors;
  });
  // Three rounds with two requests each, and IsValid below makes a seventh; the count must still
  // be one, so a refusal has to be remembered and not tried and logged again on each request.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(FENK::Databases::Infrastructure().GetIncomeObjects().empty());
    EXPECT_EQ(FENK::Databases::Infrastructure().GetIncomeObject("well"), nullptr);
  }
  EXPECT_FALSE(FENK::Databases::IsValid<FENK::InfrastructureDb>());
  EXPECT_EQ(errors, 1);

  // The tool's check lists the problems one by one, each under the asset's name.
  auto problems = FENK::Databases::LoadAll();
  const std::string duplicate =
      R"(resource "Databases/Infrastructure": IncomeObjects "well": Id: duplicate)";
  // A result of 0 from rfind with position 0 means that the problem starts with this text. Any
  // entry may match, since the list can hold problems of other databases as well.
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
    return problem.rfind(duplicate, 0) == 0;
  }));

  // Sound content now replaces the refused file at the same path. The registry isn't reset by hand
  // here, so the remembered refusal has to give way to the new content by itself.
  folder.Write(VALID);
  EXPECT_TRUE(FENK::Databases::IsValid<FENK::InfrastructureDb>());
  EXPECT_NE(FENK::Databases::Infrastructure().GetIncomeObject("kiosk"), nullptr);
  engine::Log::RemoveCallback(id);
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
