// The hub map as a player sees it late in the game: every building built at its last visual
// stage, inputs and tanks stocked, barrels thrown between the storages every frame (a stand-in
// for the trucks' loading and unloading), drawn at 540x960 on the software renderer. Also the
// cost of opening the map: the scene load and its first drawn frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialize/Json.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/SaveDB.h"
#include "game/GameComponents.h"
#include "game/economy/database/Databases.h"
#include "game/hub/storages/FlyingBarrel.h"
#include "game/hub/storages/Storage.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/TransporterMovement.h"

namespace {

using FENK::Hub::Transit::Storage;
constexpr int64_t START_TICKS = 638'700'000'000'000'000;

// A save in which the whole hub is built and stocked.
std::map<std::string, std::string> BusyHubSave() {
  engine::Json objects = engine::Json::array();
  for (const auto& object : FENK::Databases::Infrastructure().GetIncomeObjects())
    objects.push_back({{"Id", object.Id}, {"Level", 20}, {"LevelSpeed", 31}});
  engine::Json income = {
      {"Objects", objects}, {"LastTimeInGame", START_TICKS}, {"MaxTimeOfflineIncome", 120}};
  engine::Json storages = engine::Json::array();
  for (const auto& storage : FENK::Databases::Infrastructure().Storages)
    storages.push_back({{"Id", storage.Id}, {"CargoCount", storage.Capacity / 2}});
  return {{"income_objects", income.dump()},
          {"storages", engine::Json{{"Storages", storages}}.dump()}};
}

class MapWorld {
 public:
  explicit MapWorld(std::map<std::string, std::string> save) : store(std::move(save)) {
    engine::Log::SetEchoToStderr(false);
    engine::WallClock::SetCurrent(&clock);
    VARN::SaveDB::SetStore(&store);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    VARN::Varn::BuildUp();
    engine.Frame(1.0f / 60);
    engine.Scenes().LoadScene("Map");
  }
  ~MapWorld() {
    VARN::Varn::Shutdown();
    VARN::SaveDB::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
  }
  void Frame(engine::OffscreenRenderContext& context) {
    engine.Frame(1.0f / 60);
    clock.AdvanceSeconds(1.0 / 60);
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  }
  Storage* Find(const std::string& id) {
    for (Storage* s : engine.ActiveScene().FindComponents<Storage>())
      if (s->storageId == id) return s;
    return nullptr;
  }

  engine::ManualWallClock clock{START_TICKS};
  engine::MemoryPreferencesStore store;
  engine::Engine engine;
};

// Throws a barrel each frame along every route, back the other way once the far end is full:
// a stand-in for trucks loading and unloading all over the map.
struct Shuttle {
  std::vector<std::pair<Storage*, Storage*>> routes;
  void Step() {
    for (auto [a, b] : routes) {
      if (a == nullptr || b == nullptr) continue;
      if (b->CanAddCargo() && a->GetRemovableCargo() != nullptr)
        b->Add(a->GetRemovableCargo());
      else if (a->CanAddCargo() && b->GetRemovableCargo() != nullptr)
        a->Add(b->GetRemovableCargo());
    }
  }
};

void MapFrame(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  FENK::Databases::Reset();
  engine::OffscreenRenderContext context(540, 960);
  MapWorld world(BusyHubSave());
  auto tank = [&](const char* station) -> Storage* {
    engine::Node* node = world.engine.ActiveScene().Find(station);
    node = node ? node->Find("GasTank") : nullptr;
    return node ? node->GetComponent<Storage>() : nullptr;
  };
  Shuttle shuttle;
  shuttle.routes = {{world.Find("yard_onshore"), world.Find("cracking_tower_input")},
                    {world.Find("crude_refinery_output"), world.Find("blending_plant_input")},
                    {world.Find("crude_refinery_input"), world.Find("cracking_tower_output")},
                    {world.Find("blending_plant_output"), tank("HighwayStation")},
                    {world.Find("yard_offshore"), world.Find("crude_refinery_input")},
                    {world.Find("cracking_tower_output"), tank("TruckStop")},
                    {world.Find("yard_onshore"), tank("RoadsidePump")}};
  for (int i = 0; i < 120; ++i) {
    shuttle.Step();
    world.Frame(context);
  }
  size_t flying = 0, frames = 0;
  for (auto _ : state) {
    shuttle.Step();
    world.Frame(context);
    state.PauseTiming();
    for (auto* barrel :
         world.engine.ActiveScene().FindComponents<FENK::Hub::Transit::FlyingBarrel>())
      flying += barrel->IsFlying();
    ++frames;
    state.ResumeTiming();
  }
  state.counters["barrels_in_flight"] = frames ? static_cast<double>(flying) / frames : 0;
  state.counters["renderers"] = static_cast<double>(engine::WorldRenderer::All().size());
}

BENCHMARK(MapFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same late-game hub with every transport line hired: its trucks drive between the yards,
// processors and tanks, loading and unloading, besides the barrels thrown along every route.
// A whole frame as the player gets it: update, physics, navigation, trucks, world, HUD.
void MapFrameTrucksMoving(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  FENK::Databases::Reset();
  engine::OffscreenRenderContext context(540, 960);
  auto save = BusyHubSave();
  engine::Json units = engine::Json::array();
  for (const auto& line : FENK::Databases::Infrastructure().Transport)
    units.push_back({{"Id", line.Id}, {"Level", 10}, {"State", 0}});
  save["transport"] = engine::Json{{"TransportUnits", units}}.dump();
  MapWorld world(save);
  auto trucks = world.engine.ActiveScene().FindComponents<FENK::Hub::Transit::Transporter>();
  Shuttle shuttle;
  shuttle.routes = {{world.Find("yard_onshore"), world.Find("cracking_tower_input")},
                    {world.Find("crude_refinery_output"), world.Find("blending_plant_input")},
                    {world.Find("yard_offshore"), world.Find("crude_refinery_input")}};
  // Long enough for every truck to be on its way.
  for (int i = 0; i < 600; ++i) {
    shuttle.Step();
    world.Frame(context);
  }
  double moving = 0, frames = 0;
  for (auto _ : state) {
    shuttle.Step();
    world.Frame(context);
    state.PauseTiming();
    for (auto* t : trucks)
      moving += glm::length(t->Parts.Move->moveAgent->Velocity()) > 0.1f ? 1.0 : 0.0;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["trucks"] = static_cast<double>(trucks.size());
  state.counters["trucks_moving"] = frames ? moving / frames : 0;
}

BENCHMARK(MapFrameTrucksMoving)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From nothing to the first drawn frame of the map: engine, framework, scene load, the
// buildings' art and the ground image.
void MapFirstFrame(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  FENK::Databases::Reset();
  auto save = BusyHubSave();
  for (auto _ : state) {
    engine::OffscreenRenderContext context(540, 960);
    MapWorld world(save);
    world.Frame(context);
  }
}

BENCHMARK(MapFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
