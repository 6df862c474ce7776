// The hub's simulation without drawing: navigation mesh building, and a stress frame with 30
// trucks on a road grid (collision, navigation, truck decisions) while 2000 barrels fly
// between storages and the yards refill and the tanks drain as stations would.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/EngineComponents.h"
#include "game/GameComponents.h"
#include "game/hub/storages/FlyingBarrel.h"
#include "game/hub/storages/RectangularStorage.h"
#include "game/hub/storages/StorageReachArea.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/TransporterAI.h"
#include "game/hub/trucks/TransporterCollision.h"
#include "game/hub/trucks/TransporterMovement.h"
#include "game/hub/trucks/TransporterVisuals.h"

namespace {

using namespace FENK::Hub::Transit;
using engine::Node;

constexpr const char* BARREL = "Templates/Transit/Barrel";
// A grid of streets: wider and denser than the shipped map's avenue with its four streets.
constexpr int STREETS = 8;
constexpr float SPACING = 14.0f;
constexpr float ROAD_WIDTH = 2.6f;
// Distance between the centre lines of the first and last street: 7 * 14 = 98.
constexpr float EXTENT = (STREETS - 1) * SPACING;

// Calls f sixteen times, with the centre and size of each street. Centres run from -49 (i = 0) to
// 49 (i = 7), so the grid is centred on the origin. Each street is one road width longer than
// EXTENT, which fills the outer corners: 100.6 long reaches 50.3, the far edge of the street
// centred on 49.
template <class F>
void ForEachStreet(F&& f) {
  for (int i = 0; i < STREETS; ++i) {
    float at = i * SPACING - EXTENT / 2;
    f(glm::vec3(0, 0, at), glm::vec2(EXTENT + ROAD_WIDTH, ROAD_WIDTH));  // east-west
    f(glm::vec3(at, 0, 0), glm::vec2(ROAD_WIDTH, EXTENT + ROAD_WIDTH));  // north-south
  }
}

// The geometry is gathered once, outside the loop, so only the build itself is timed.
void NavMeshBuild(benchmark::State& state) {
  engine::NavMeshGeometry geometry;
  ForEachStreet([&](glm::vec3 at, glm::vec2 size) {
    geometry.AddQuad(glm::translate(glm::mat4(1.0f), at), size);
  });
  engine::NavMeshBuildSettings settings;
  std::string error;
  for (auto _ : state) {
    auto mesh = engine::NavMeshBuilder::Build(geometry, settings, &error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh.get());
  }
  // The area of the square around the whole grid, 100.6 * 100.6, not of the road surface alone.
  state.counters["area_units"] = (EXTENT + ROAD_WIDTH) * (EXTENT + ROAD_WIDTH);
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

RectangularStorage* MakeStorage(Node* parent, const std::string& name, glm::vec3 at, int maximum) {
  Node* n = parent->CreateChild(name);
  n->localPosition = at;
  Node* slots = n->CreateChild("Slots");
  auto* s = n->AddComponent<RectangularStorage>();
  s->startPoint = slots;
  s->rows = 3;
  s->columns = 4;
  s->maximumCargo = maximum;
  s->loadedCargo = BARREL;
  return s;
}

// A storage beside the road with the trigger in front of it that patrols drive through.
RectangularStorage* RoadsideStorage(Node* map, const std::string& name, glm::vec3 road,
                                    int maximum) {
  // An east-west street reaches 1.3 to either side of its centre, so an offset of 2.6 puts the
  // storage's origin 1.3 beyond the edge.
  RectangularStorage* s = MakeStorage(map, name, road + glm::vec3(0, 0, 2.6f), maximum);
  Node* reach = map->CreateChild(name + "Reach");
  reach->localPosition = road;
  auto* box = reach->AddComponent<engine::BoxCollider>();
  // As deep as the road is wide, so on an east-west street a truck cannot pass beside the trigger.
  box->size = {2.0f, 2.0f, ROAD_WIDTH};
  box->isTrigger = true;
  reach->AddComponent<StorageReachArea>()->ownStorage = s;
  return s;
}

// Builds a truck whose movement, decisions and collision sit on the root node, while the visuals
// and the cargo bed hang under a body node and so travel with it. The storages are only referred
// to and must outlive the truck's use of them.
Transporter* MakeTruck(Node* map, int index, glm::vec3 at, Storage* source, Storage* target) {
  Node* n = map->CreateChild("Truck" + std::to_string(index));
  n->localPosition = at;
  auto* agent = n->AddComponent<engine::NavMeshAgent>();
  agent->speed = 2.5f;
  agent->radius = 0.55f;
  agent->stoppingDistance = 0.5f;
  auto* move = n->AddComponent<TransporterMovement>();
  move->moveAgent = agent;
  auto* ai = n->AddComponent<TransporterAI>();
  auto* volume = n->AddComponent<engine::BoxCollider>();
  volume->size = {0.9f, 1.2f, 2.3f};
  volume->isTrigger = true;
  volume->isKinematic = true;
  auto* collision = n->AddComponent<TransporterCollision>();
  Node* body = n->CreateChild("Body");
  auto* visuals = body->AddComponent<TransporterVisuals>();
  RectangularStorage* bed = MakeStorage(body, "Bed", {0, 0.4f, -0.4f}, 6);
  auto* t = n->AddComponent<Transporter>();
  // The braces fill Parts in the order its members are declared, so this order must follow any
  // change there.
  t->Parts = {visuals, ai, move, collision, bed};
  t->isMult = true;  // not bound to a line: no economy needed here
  t->sourceStorages.emplace_back(source);
  t->destinationStorages.emplace_back(target);
  return t;
}

// Lays out roads, trucks and depots, runs one frame to start them, then stocks the storages and
// warms up before timing. The counters are read once after the loop, so they describe the last
// frame and not an average; they show whether the load was really there, with barrels in the air
// and trucks driving.
void HubSimulationStress(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  // This function runs several times in one process, so flight state shared between barrels is
  // reset before each new engine.
  FlyingBarrel::ResetFlightBatch();
  engine::Engine engine;
  Node* map = engine.ActiveScene().CreateNode("Map");
  ForEachStreet([&](glm::vec3 at, glm::vec2 size) {
    Node* road = map->CreateChild("Road");
    road->localPosition = at;
    road->AddComponent<engine::NavMeshSource>()->size = size;
  });
  map->AddComponent<engine::NavMeshSurface>();

  // 30 trucks, each between a yard and a tank on different streets; every sixth patrols.
  constexpr int TRUCKS = 30;
  std::vector<RectangularStorage*> yards, tanks;
  std::vector<Transporter*> trucks;
  for (int i = 0; i < TRUCKS; ++i) {
    // The remainder picks the street and the quotient the place along it, so trucks sharing a
    // street stand 9 apart. For i = 10, street is 2 * 14 - 49 = -21 and along is -49 + 4 + 9 =
    // -36.
    float street = (i % STREETS) * SPACING - EXTENT / 2;
    float along = -EXTENT / 2 + 4 + (i / STREETS) * 9.0f;
    RectangularStorage* yard =
        RoadsideStorage(map, "Yard" + std::to_string(i), {along, 0, street}, 12);
    // Odd trucks deliver round the corner, onto a north-south street.
    glm::vec3 drop = i % 2 ? glm::vec3(street, 0, -along) : glm::vec3(-along, 0, street);
    // Truck 10 delivers to x = 36 on its own street at z = -21; truck 11, with street -7 and along
    // -36, delivers to x = -7, z = 36.
    RectangularStorage* tank = RoadsideStorage(map, "Tank" + std::to_string(i), drop, 12);
    yards.push_back(yard);
    tanks.push_back(tank);
    Transporter* t = MakeTruck(map, i, {along + 2, 0, street}, yard, tank);
    // Picks trucks 5, 11, 17, 23 and 29. The route starts 2 units before the yard's trigger and
    // runs to the mirrored point, so a patrol crosses that trigger on its way: truck 11 goes from
    // x = -38 to x = 38.
    if (i % 6 == 5) {
      Node* a = map->CreateChild("PatrolA");
      a->localPosition = {along - 2, 0, street};
      Node* b = map->CreateChild("PatrolB");
      b->localPosition = {-along + 2, 0, street};
      t->isPatrolling = true;
      t->patrolStart = a;
      t->patrolEnd = b;
    }
    trucks.push_back(t);
  }

  // 2000 barrels between ten pairs of depots, sent back as soon as a load has landed.
  constexpr int PAIRS = 10, PER_DEPOT = 200;
  std::vector<std::pair<RectangularStorage*, RectangularStorage*>> depots;
  for (int i = 0; i < PAIRS; ++i) {
    // Spreads the pairs evenly about the origin, from z = -31.5 to z = 31.5 in steps of 7.
    float z = (i - PAIRS / 2) * 7.0f + 3.5f;
    // Both depots stand 10 units outside the outermost streets, at x = -59 and x = 59, away from
    // the trucks' roads.
    auto* a = MakeStorage(map, "DepotA", {-EXTENT / 2 - 10, 0, z}, PER_DEPOT);
    auto* b = MakeStorage(map, "DepotB", {EXTENT / 2 + 10, 0, z}, PER_DEPOT);
    depots.emplace_back(a, b);
  }
  engine.Frame(1.0f / 60);  // everything starts; the mesh is built
  for (int i = 0; i < TRUCKS; ++i) {
    yards[i]->Initialize();
    tanks[i]->Initialize();
  }
  for (auto [a, b] : depots) {
    a->Initialize();
    b->Initialize();
    // Only one side is filled: the other needs room for the full load of 200.
    for (int k = 0; k < PER_DEPOT; ++k) a->AddDefaultBarrel();
  }
  // Moves units until the source has none to give or the target refuses one. The cast is
  // unchecked, so these storages may hold only flying barrels.
  auto sendOver = [](Storage* from, Storage* to) {
    while (CargoUnit* unit = from->GetRemovableCargo()) {
      if (!to->Add(unit)) break;
      static_cast<FlyingBarrel*>(unit)->StartFlight();
    }
  };
  // Looks at the last unit alone and lets it stand for the whole load. The count is tested first
  // because back() on an empty list is undefined; an empty depot thus never counts as landed.
  auto landed = [](Storage* s) {
    return s->CargoCount() > 0 && !static_cast<FlyingBarrel*>(s->Cargo().back())->IsFlying();
  };
  // The stations' share: yards get a barrel now and then, full tanks use one.
  int frame = 0;
  // Adding i staggers the work: each yard has its turn every 30 frames and each tank every 20, so
  // with 30 trucks exactly one yard is due in any frame instead of all at once.
  auto stations = [&] {
    ++frame;
    for (int i = 0; i < TRUCKS; ++i) {
      if ((frame + i) % 30 == 0 && yards[i]->CanAddCargo()) yards[i]->AddDefaultBarrel();
      if ((frame + i) % 20 == 0 && tanks[i]->CargoCount() > 0)
        engine::Object::Destroy(tanks[i]->GetRemovableCargo()->GetNode());
    }
    for (auto [a, b] : depots) {
      if (landed(a)) sendOver(a, b);
      if (landed(b)) sendOver(b, a);
    }
  };
  for (auto [a, b] : depots) sendOver(a, b);
  // These 300 frames are five simulated seconds and are not timed.
  for (int i = 0; i < 300; ++i) {  // trucks get going, barrels reach their stride
    stations();
    engine.Frame(1.0f / 60);
  }
  for (auto _ : state) {
    stations();
    engine.Frame(1.0f / 60);
  }
  int flying = 0, moving = 0;
  for (auto [a, b] : depots)
    for (auto* s : {a, b})
      for (CargoUnit* u : s->Cargo()) flying += static_cast<FlyingBarrel*>(u)->IsFlying();
  // The comparison adds 0 or 1. The threshold of 0.1, against a set speed of 2.5, leaves out
  // trucks that are barely creeping.
  for (Transporter* t : trucks) moving += glm::length(t->Parts.Move->moveAgent->Velocity()) > 0.1f;
  // Indexed by the active state's numeric value, which must stay within 0 to 3; only slot 0 is
  // reported.
  int states[4] = {0, 0, 0, 0}, unreachable = 0;
  for (Transporter* t : trucks) {
    ++states[static_cast<int>(t->Parts.AI->ActiveType())];
    unreachable += t->Parts.Move->moveAgent->PathStatus() == engine::NavPathStatus::Unreachable;
  }
  state.counters["trucks_idle"] = states[0];
  state.counters["trucks_unreachable"] = unreachable;
  state.counters["barrels_in_flight"] = flying;
  state.counters["trucks_moving"] = moving;
}
// Each repetition builds the hub anew, and only the aggregates over the five are printed.
BENCHMARK(HubSimulationStress)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
