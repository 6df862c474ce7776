#pragma once
// A small hub for the economy's tests: content written here (so that tuning the shipped content
// never breaks a test), served under the databases' resource paths, and the five hub controllers
// on one node of a test world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/serialize/Json.h"
#include "framework/core/triggers/Triggers.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/storages/StoragesController.h"
#include "game/economy/transport/TransportController.h"
#include "support/TestWorld.h"

namespace economy_test {

// Oil: well (open), pump (well at 2), refinery (pump at 1). Retail: shop (open), kiosk (behind a
// transport level, which never opens an income object). Transports: truck (simple, open), van
// (simple, truck at 2), tanker (managed, well at 3). The well, the shop and the tanker have
// managers; the shop's asks for nothing.
inline const char* const INFRASTRUCTURE = R"({
  "Managers": [
    {"Id": "well_manager", "ObjectId": "well", "Rarity": 1, "Upgrades": [
      {"Level": 1, "Cost": 10, "Cards": 2, "Improvements": [{"ImprovementType": 2, "Quantity": 1.5}]},
      {"Level": 2, "Cost": 20, "Cards": 5, "Improvements": [{"ImprovementType": 2, "Quantity": 2}]},
      {"Level": 3, "Cost": 40, "Cards": 0, "Improvements": [{"ImprovementType": 3, "Quantity": 1}]}]},
    {"Id": "tanker_manager", "ObjectId": "tanker", "Rarity": 2, "Upgrades": [
      {"Level": 1, "Cost": 5, "Cards": 1, "Improvements": [
        {"ImprovementType": 0, "Quantity": 5.9}, {"ImprovementType": 1, "Quantity": 1.5}]},
      {"Level": 2, "Cost": 10, "Cards": 2, "Improvements": [
        {"ImprovementType": 1, "Quantity": 1.2}, {"ImprovementType": 0, "Quantity": 8}]}]},
    {"Id": "shop_manager", "ObjectId": "shop", "Rarity": 0, "Upgrades": [
      {"Level": 1, "Cost": 0, "Cards": 0, "Improvements": [{"ImprovementType": 2, "Quantity": 1.25}]}]}
  ],
  "Transport": [
    {"Id": "truck", "TransportType": 0, "StartSpeed": 3, "StepSpeed": 0.5, "StartCapacity": 0,
     "UnlockConditions": [], "Upgrades": [
      {"Level": 1, "Base": "20", "Increment": 1.3, "Improvements": [{"ImprovementType": 0, "Quantity": 2}]},
      {"Level": 5, "Base": "200", "Increment": 1.3, "Improvements": [{"ImprovementType": 0, "Quantity": 4}]},
      {"Level": 10, "Base": "900", "Increment": 1.4, "Improvements": [{"ImprovementType": 0, "Quantity": 6}]}]},
    {"Id": "tanker", "TransportType": 1, "StartSpeed": 4, "StepSpeed": 1, "StartCapacity": 3,
     "UnlockConditions": [{"UnlockConditionType": 2, "Name": "well", "Value": 3}], "Upgrades": []},
    {"Id": "van", "TransportType": 0, "StartSpeed": 2, "StepSpeed": 1, "StartCapacity": 0,
     "UnlockConditions": [{"UnlockConditionType": 1, "Name": "truck", "Value": 2}], "Upgrades": [
      {"Level": 1, "Base": "50", "Increment": 2, "Improvements": [{"ImprovementType": 0, "Quantity": 3}]}]}
  ],
  "IncomeObjects": [
    {"Id": "well", "Group": "oil", "UnlockConditions": [],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "10", "BaseIncomeValue": "5", "IncCostValue": 1.15, "IncIncomeValue": 1.1},
       {"Level": 10, "BaseCostValue": "100", "BaseIncomeValue": "20", "IncCostValue": 1.2, "IncIncomeValue": 1.12}]},
     "Speed": {"StartSpeed": 10, "StepSpeed": 2, "MaxSpeed": 4,
       "Upgrades": [{"Level": 1, "BaseCostValue": "50", "IncCostValue": 1.5}],
       "UnlockConditionsSpeed": [{"Level": 3, "UnlockCondition": {"UnlockConditionType": 0, "Name": "well_manager", "Value": 1}}],
       "Improvements": [
         {"Level": 1, "Improvement": {"ImprovementType": 3, "Quantity": 0}},
         {"Level": 2, "Improvement": {"ImprovementType": 3, "Quantity": 1.7}},
         {"Level": 3, "Improvement": {"ImprovementType": 2, "Quantity": 9}},
         {"Level": 4, "Improvement": {"ImprovementType": 3, "Quantity": 2}}]}},
    {"Id": "pump", "Group": "oil",
     "UnlockConditions": [{"UnlockConditionType": 2, "Name": "well", "Value": 2}],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "40", "BaseIncomeValue": "12", "IncCostValue": 1.15, "IncIncomeValue": 1.1}]},
     "Speed": {"StartSpeed": 6, "StepSpeed": 1, "MaxSpeed": 3,
       "Upgrades": [{"Level": 1, "BaseCostValue": "80", "IncCostValue": 1.5}],
       "UnlockConditionsSpeed": [], "Improvements": []}},
    {"Id": "refinery", "Group": "oil",
     "UnlockConditions": [{"UnlockConditionType": 2, "Name": "pump", "Value": 1}],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "300", "BaseIncomeValue": "60", "IncCostValue": 1.15, "IncIncomeValue": 1.1}]},
     "Speed": {"StartSpeed": 12, "StepSpeed": 1, "MaxSpeed": 6,
       "Upgrades": [{"Level": 1, "BaseCostValue": "500", "IncCostValue": 1.5}],
       "UnlockConditionsSpeed": [], "Improvements": []}},
    {"Id": "shop", "Group": "retail", "UnlockConditions": [],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "25", "BaseIncomeValue": "8", "IncCostValue": 1.15, "IncIncomeValue": 1.1}]},
     "Speed": {"StartSpeed": 8, "StepSpeed": 1, "MaxSpeed": 4,
       "Upgrades": [{"Level": 1, "BaseCostValue": "60", "IncCostValue": 1.5}],
       "UnlockConditionsSpeed": [], "Improvements": []}},
    {"Id": "kiosk", "Group": "retail",
     "UnlockConditions": [{"UnlockConditionType": 1, "Name": "truck", "Value": 1}],
     "Income": {"Upgrades": [
       {"Level": 1, "BaseCostValue": "25", "BaseIncomeValue": "8", "IncCostValue": 1.15, "IncIncomeValue": 1.1}]},
     "Speed": {"StartSpeed": 8, "StepSpeed": 1, "MaxSpeed": 4,
       "Upgrades": [{"Level": 1, "BaseCostValue": "60", "IncCostValue": 1.5}],
       "UnlockConditionsSpeed": [], "Improvements": []}}
  ],
  "Storages": [{"Id": "well_yard", "Capacity": 10}]
})";

inline const char* const PLAYER = R"({"StartHardCurrencyCount": 5, "StartSoftCurrencyCount": 100,
  "StartCoinsCount": 50, "StartTokenCount": 0, "TimeSkipOfflineIncomeWindow": 0})";

template <class T>
std::shared_ptr<T> Parse(const char* text) {
  auto asset = std::make_shared<T>();
  std::string error;
  EXPECT_TRUE(engine::FromJsonText(text, *asset, engine::ReadMode::Strict, &error)) << error;
  return asset;
}

// Serves the content above in place of the shipped databases for its lifetime.
struct TestContent {
  TestContent() {
    engine::Resources::Provide<FENK::InfrastructureDb>(
        FENK::InfrastructureDb::RESOURCE_PATH, Parse<FENK::InfrastructureDb>(INFRASTRUCTURE));
    engine::Resources::Provide<FENK::PlayerDb>(FENK::PlayerDb::RESOURCE_PATH,
                                               Parse<FENK::PlayerDb>(PLAYER));
  }
  ~TestContent() {
    engine::Resources::Clear();
    FENK::Databases::Reset();
  }
  static const FENK::InfrastructureDb& Db() { return FENK::Databases::Infrastructure(); }
};

// Every model and currency trigger raised while it lives, as "Name:arg". It listens on the two
// groups rather than on All: the All step of a delivery comes after the group's own handlers,
// so a trigger that a Model handler raises in turn would reach an All listener first.
class TriggerLog {
 public:
  TriggerLog() {
    for (auto group : GROUPS) VARN::Triggers::Register(group, this, &TriggerLog::On);
  }
  ~TriggerLog() {
    for (auto group : GROUPS) VARN::Triggers::Unregister(group, this, &TriggerLog::On);
  }
  std::vector<std::string> entries;
  void Clear() { entries.clear(); }

 private:
  static constexpr VARN::TriggerGroup GROUPS[] = {VARN::TriggerGroup::Model,
                                                  VARN::TriggerGroup::Resources};
  void On(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
    entries.push_back(Name(trigger) + ":" + (args.empty() ? std::string() : args[0]));
  }
  static std::string Name(VARN::Trigger trigger) {
    using VARN::Trigger;
    switch (trigger) {
      case Trigger::SoftCurrencyChanged:
        return "Soft";
      case Trigger::HardCurrencyChanged:
        return "Hard";
      case Trigger::CoinsChanged:
        return "Coins";
      case Trigger::TokensChanged:
        return "Tokens";
      case Trigger::IncomeObjectUpgraded:
        return "ObjectUpgraded";
      case Trigger::IncomeObjectUpgradedSpeed:
        return "ObjectSpeed";
      case Trigger::IncomeObjectUnlocked:
        return "ObjectUnlocked";
      case Trigger::TransportUnitUpgraded:
        return "TransportUpgraded";
      case Trigger::TransportUnitUnlocked:
        return "TransportUnlocked";
      case Trigger::ManagerUpgraded:
        return "ManagerUpgraded";
      case Trigger::ManagerCardsAdded:
        return "CardsAdded";
      default:
        return std::to_string(static_cast<int>(trigger));
    }
  }
};

// The hub's economy controllers on one node, awake (and entered in Game) once constructed;
// their first frame, with the offline settlement, runs on the world's next step.
struct Hub {
  explicit Hub(TestWorld& world) {
    node = world.engine.ActiveScene().Root()->CreateChild("Hub");
    player = node->AddComponent<FENK::PlayerController>();
    managers = node->AddComponent<FENK::ManagersController>();
    incomeObjects = node->AddComponent<FENK::IncomeObjectsController>();
    transport = node->AddComponent<FENK::TransportController>();
    storages = node->AddComponent<FENK::StoragesController>();
  }
  engine::Node* node = nullptr;
  FENK::PlayerController* player = nullptr;
  FENK::ManagersController* managers = nullptr;
  FENK::IncomeObjectsController* incomeObjects = nullptr;
  FENK::TransportController* transport = nullptr;
  FENK::StoragesController* storages = nullptr;

  // Fixed point of the project (accuracy 2): whole currency × 100.
  static engine::BigInteger Money(int64_t whole) { return engine::BigInteger(whole) * 100; }
  void GiveMoney(int64_t whole) {
    ASSERT_TRUE(player->ChangeItemCount(VARN::GameItem::SoftCurrency, Money(whole)));
  }
  const engine::BigInteger& Soft() const { return player->Model().SoftCurrency(); }
};

// A started world serving the test content, with the hub awake and through its first frame.
// The trigger log listens from before the hub woke.
class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() { world.Step(); }
  TestWorld world;
  TestContent content;
  TriggerLog triggers;
  Hub hub{world};
};

}  // namespace economy_test
