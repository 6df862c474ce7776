// Full states of income objects at high levels, as the upgrade windows, the income panel and the
// offline settlement ask for them, on the shipped content.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"
#include "framework/core/root/FrameworkComponents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/SaveDB.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/LevelPowers.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/storages/StoragesController.h"
#include "game/economy/transport/TransportController.h"

namespace {

using engine::BigInteger;

constexpr int OBJECTS = 50;
constexpr int32_t LEVEL = 1000;
constexpr int64_t START_TICKS = 638'700'000'000'000'000;

// `count` objects: the shipped ones again and again under new ids, so that every one has tables
// of the real shape and no two share a cached power.
std::shared_ptr<FENK::InfrastructureDb> ManyObjects(int count) {
  auto db = std::make_shared<FENK::InfrastructureDb>(FENK::Databases::Infrastructure());
  const auto shipped = db->IncomeObjects;
  db->IncomeObjects.clear();
  db->Managers.clear();
  for (int i = 0; i < count; ++i) {
    FENK::IncomeObject object = shipped[i % shipped.size()];
    object.Id += "_" + std::to_string(i);
    object.UnlockConditions.clear();
    object.Speed.UnlockConditionsSpeed.clear();
    // Each copy grows a little differently, as distinct buildings do.
    for (auto& row : object.Income.Upgrades) row.IncIncomeValue += 0.001f * static_cast<float>(i);
    db->IncomeObjects.push_back(std::move(object));
  }
  return db;
}

// A headless game with the economy's controllers and `count` objects built to `level`.
class EconomyWorld {
 public:
  explicit EconomyWorld(int32_t level, int count = OBJECTS) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    FENK::Databases::Reset();
    auto db = ManyObjects(count);
    engine::Resources::Provide<FENK::InfrastructureDb>(FENK::InfrastructureDb::RESOURCE_PATH, db);
    engine::Json objects = engine::Json::array();
    for (const auto& object : db->IncomeObjects) {
      ids.push_back(object.Id);
      objects.push_back({{"Id", object.Id}, {"Level", level}, {"LevelSpeed", 10}});
    }
    engine::Json state = {
        {"Objects", objects}, {"LastTimeInGame", START_TICKS}, {"MaxTimeOfflineIncome", 120}};
    store = std::make_unique<engine::MemoryPreferencesStore>(
        std::map<std::string, std::string>{{"income_objects", state.dump()}});
    engine::WallClock::SetCurrent(&clock);
    VARN::SaveDB::SetStore(store.get());
    VARN::RegisterFrameworkComponents();
    VARN::Varn::BuildUp();
    gameEngine.Frame(1.0f / 60.0f);
    node = gameEngine.ActiveScene().Root()->CreateChild("Hub");
    node->AddComponent<FENK::PlayerController>();
    node->AddComponent<FENK::ManagersController>();
    controller = node->AddComponent<FENK::IncomeObjectsController>();
    node->AddComponent<FENK::TransportController>();
    node->AddComponent<FENK::StoragesController>();
    gameEngine.Frame(1.0f / 60.0f);
  }
  ~EconomyWorld() {
    VARN::Varn::Shutdown();
    VARN::SaveDB::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
    engine::Resources::Clear();
    FENK::Databases::Reset();
  }
  const FENK::IIncomeObjects& Model() const { return controller->Model(); }

  engine::ManualWallClock clock{START_TICKS};
  std::unique_ptr<engine::MemoryPreferencesStore> store;
  engine::Engine gameEngine;
  engine::Node* node = nullptr;
  FENK::IncomeObjectsController* controller = nullptr;
  std::vector<std::string> ids;
};

void ClearPowers() {
  FENK::LevelPowers::ClearCache();
  FENK::BigIntegerExtension::ClearPowerCache();
}

void BM_FullStateWarm(benchmark::State& state) {
  EconomyWorld world(LEVEL);
  const std::string& id = world.ids[0];
  benchmark::DoNotOptimize(world.Model().GetStateFull(id));
  for (auto _ : state) benchmark::DoNotOptimize(world.Model().GetStateFull(id));
}
BENCHMARK(BM_FullStateWarm);

// The first time a level is asked for: nothing cached.
void BM_FullStateCold(benchmark::State& state) {
  EconomyWorld world(static_cast<int32_t>(state.range(0)));
  const std::string& id = world.ids[0];
  for (auto _ : state) {
    state.PauseTiming();
    ClearPowers();
    state.ResumeTiming();
    benchmark::DoNotOptimize(world.Model().GetStateFull(id));
  }
}
BENCHMARK(BM_FullStateCold)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The income window's refresh: every built object's full state and two compact texts of it.
void BM_RefreshFiftyObjects(benchmark::State& state) {
  EconomyWorld world(LEVEL);
  for (auto _ : state) {
    for (const auto& id : world.ids) {
      FENK::ObjectState full = world.Model().GetStateFull(id);
      benchmark::DoNotOptimize(FENK::BigIntegerExtension::ToFormatString(full.Data->Income));
      benchmark::DoNotOptimize(
          FENK::BigIntegerExtension::ToFormatString(full.Data->IncomeUpgradeCost));
    }
  }
}
BENCHMARK(BM_RefreshFiftyObjects)->Unit(benchmark::kMicrosecond);

// The same refresh over a large hub, warm (every state asked for once before): the cost must
// grow with the number of objects, not with its square (goal for 1000: under 0.9 ms and at
// most 25 times the cost of 50).
void BM_RefreshObjects(benchmark::State& state) {
  EconomyWorld world(LEVEL, static_cast<int>(state.range(0)));
  auto refresh = [&] {
    for (const auto& id : world.ids) {
      FENK::ObjectState full = world.Model().GetStateFull(id);
      benchmark::DoNotOptimize(FENK::BigIntegerExtension::ToFormatString(full.Data->Income));
      benchmark::DoNotOptimize(
          FENK::BigIntegerExtension::ToFormatString(full.Data->IncomeUpgradeCost));
    }
  };
  refresh();
  for (auto _ : state) refresh();
  state.counters["objects"] = static_cast<double>(world.ids.size());
}
BENCHMARK(BM_RefreshObjects)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Coming back after three hours: the capped offline income of fifty built objects, credited.
void BM_OfflineSettlementFiftyObjects(benchmark::State& state) {
  EconomyWorld world(LEVEL);
  for (auto _ : state) {
    world.clock.AdvanceSeconds(3 * 3600);
    benchmark::DoNotOptimize(world.controller->SetOfflineIncome());
  }
}
BENCHMARK(BM_OfflineSettlementFiftyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
