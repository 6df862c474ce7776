#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/hub/HubFixture.h"
#include "game/hub/storages/IntermediatePoint.h"
#include "game/hub/storages/StorageReachArea.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/TransporterAI.h"
#include "game/hub/trucks/TransporterCollision.h"
#include "game/hub/trucks/TransporterMovement.h"
#include "game/hub/trucks/TransporterVisuals.h"

namespace {

using namespace FENK::Hub::Transit;
using engine::Node;
using hub_test::MakeStorage;

// The test content's simple line "truck": 2 barrels and agent speed (3 + 0.5) x 0.3 at level 1,
// 4 barrels and (3 + 4 x 0.5) x 0.3 at level 5.
constexpr const char* LINE = "truck";

// A small map: one street along x, a yard west of the middle and a tank east of it, both just
// off the kerb; a truck parked in the middle.
class TruckMap {
 public:
  explicit TruckMap(TestWorld& w) : world(w) {
    hub_test::RegisterComponents();
    FlyingBarrel::ResetFlightBatch();
    root = world.engine.ActiveScene().Root()->CreateChild("Map");
    Road({0, 0}, {26, 3});
    root->AddComponent<engine::NavMeshSurface>();
  }
  void Road(glm::vec2 center, glm::vec2 size) {
    Node* road = root->CreateChild("Road");
    road->localPosition = {center.x, 0, center.y};
    road->AddComponent<engine::NavMeshSource>()->size = size;
  }
  RectangularStorage* Storage(const std::string& name, glm::vec3 at, const std::string& id,
                              int maximum = 0) {
    return MakeStorage(root, name, at, 2, 3, id, maximum);
  }
  // A trigger in front of `storage` that a patrolling truck drives through.
  void ReachArea(FENK::Hub::Transit::Storage* storage, glm::vec3 at) {
    Node* n = root->CreateChild(storage->GetNode()->Name() + "Reach");
    n->localPosition = at;
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 3};
    box->isTrigger = true;
    n->AddComponent<StorageReachArea>()->ownStorage = storage;
  }
  Transporter* Truck(const std::string& name, glm::vec3 at, const std::string& line,
                     std::vector<FENK::Hub::Transit::Storage*> sources,
                     std::vector<FENK::Hub::Transit::Storage*> destinations) {
    Node* n = root->CreateChild(name);
    n->localPosition = at;
    auto* agent = n->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.5f;
    agent->stoppingDistance = 0.4f;
    agent->acceleration = 20;
    auto* move = n->AddComponent<TransporterMovement>();
    move->moveAgent = agent;
    auto* ai = n->AddComponent<TransporterAI>();
    auto* volume = n->AddComponent<engine::BoxCollider>();
    volume->size = {1, 1, 2};
    volume->isTrigger = true;
    volume->isKinematic = true;
    auto* collision = n->AddComponent<TransporterCollision>();
    Node* body = n->CreateChild("Body");
    auto* visuals = body->AddComponent<TransporterVisuals>();
    RectangularStorage* bed = MakeStorage(body, "Bed", {-0.25f, 0.5f, -0.5f}, 2, 2, line);
    auto* truck = n->AddComponent<Transporter>();
    truck->Parts = {visuals, ai, move, collision, bed};
    truck->incomeObjectId = line;
    for (auto* s : sources) truck->sourceStorages.emplace_back(s);
    for (auto* s : destinations) truck->destinationStorages.emplace_back(s);
    return truck;
  }
  static void Fill(FENK::Hub::Transit::Storage* s, int count) {
    if (!s->IsInitialized()) s->Initialize();
    for (int i = 0; i < count; ++i) ASSERT_NE(s->AddDefaultBarrel(), nullptr);
  }
  // Steps until `done` holds (checked every frame); false after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.Step();
      if (done()) return true;
    }
    return false;
  }
  TestWorld& world;
  Node* root = nullptr;
};

Storage* BedOf(Transporter* t) { return t->Bed(); }
StateType StateOf(Transporter* t) { return t->Parts.AI->ActiveType(); }

class TruckTest : public economy_test::EconomyTest {
 protected:
  TruckMap map{world};
};

TEST_F(TruckTest, HiddenUntilItsLineIsHiredThenCarriesEveryBarrelInFullBedLoads) {
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {8, 0, 2.5f}, "", 20);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {yard}, {tank});
  world.Step();
  TruckMap::Fill(yard, 5);
  TruckMap::Fill(tank, 0);
  glm::vec3 parked = truck->GetNode()->WorldPosition();
  world.StepSeconds(5);
  EXPECT_TRUE(truck->IsLocked());
  EXPECT_FALSE(truck->Parts.Visuals->GetNode()->IsActiveSelf()) << "a locked truck is hidden";
  EXPECT_EQ(truck->GetNode()->WorldPosition(), parked);
  EXPECT_EQ(yard->CargoCount(), 5);

  ASSERT_TRUE(hub.transport->Upgrade(LINE));  // hiring is the first level
  EXPECT_TRUE(truck->Parts.Visuals->GetNode()->IsActiveSelf());
  EXPECT_EQ(StateOf(truck), StateType::Loading);
  int fullestBed = 0;
  bool delivered = map.RunUntil(
      [&] {
        fullestBed = std::max(fullestBed, BedOf(truck)->CargoCount());
        EXPECT_EQ(yard->CargoCount() + BedOf(truck)->CargoCount() + tank->CargoCount(), 5)
            << "no barrel lost or made on the way";
        return tank->CargoCount() == 5;
      },
      240);
  EXPECT_TRUE(delivered);
  EXPECT_EQ(fullestBed, 2) << "the line's capacity at level 1";
  world.StepSeconds(1);
  EXPECT_EQ(StateOf(truck), StateType::Idle);
  EXPECT_EQ(BedOf(truck)->CargoCount(), 0);
  glm::vec3 waiting = truck->GetNode()->WorldPosition();
  world.StepSeconds(3);
  EXPECT_LT(glm::distance(truck->GetNode()->WorldPosition(), waiting), 0.05f)
      << "an idle truck stands";
}

TEST_F(TruckTest, WaitsWhileTheSourceIsEmptyOrEveryDestinationFullAndGoesOnceThatChanges) {
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {8, 0, 2.5f}, "", 2);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {yard}, {tank});
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  TruckMap::Fill(yard, 0);
  TruckMap::Fill(tank, 2);
  glm::vec3 parked = truck->GetNode()->WorldPosition();
  world.StepSeconds(4);
  EXPECT_EQ(StateOf(truck), StateType::Idle) << "empty source";
  TruckMap::Fill(yard, 3);
  world.StepSeconds(10);
  EXPECT_EQ(StateOf(truck), StateType::Idle) << "the tank is full: nothing is fetched";
  EXPECT_EQ(yard->CargoCount(), 3);
  EXPECT_LT(glm::distance(truck->GetNode()->WorldPosition(), parked), 0.05f);

  // The tank uses a barrel: one slot frees, the truck fetches and fills it, then waits with
  // the rest of its load.
  engine::Object::Destroy(tank->GetRemovableCargo()->GetNode());
  ASSERT_TRUE(map.RunUntil(
      [&] { return tank->CargoCount() == 2 && StateOf(truck) == StateType::Idle; }, 120));
  EXPECT_EQ(BedOf(truck)->CargoCount(), 1);
  EXPECT_EQ(yard->CargoCount(), 1);
  // Again: the next free slot is filled from the bed.
  engine::Object::Destroy(tank->GetRemovableCargo()->GetNode());
  ASSERT_TRUE(map.RunUntil(
      [&] { return tank->CargoCount() == 2 && StateOf(truck) == StateType::Idle; }, 120));
  EXPECT_EQ(yard->CargoCount() + BedOf(truck)->CargoCount(), 1);
}

TEST_F(TruckTest, AnUpgradeOnTheWayAppliesAtOnceWithoutTurningTheTruckBack) {
  RectangularStorage* yard = map.Storage("Yard", {-10, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {10, 0, 2.5f}, "", 20);
  Transporter* truck = map.Truck("Truck", {6, 0, 0}, LINE, {yard}, {tank});
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  TruckMap::Fill(yard, 8);
  TruckMap::Fill(tank, 0);
  world.StepSeconds(3);
  auto* agent = truck->Parts.Move->moveAgent.Get();
  EXPECT_NEAR(glm::length(agent->Velocity()), 3.5f * 0.3f, 0.05f);
  ASSERT_EQ(StateOf(truck), StateType::Loading);
  hub.GiveMoney(5000);
  for (int level = 2; level <= 5; ++level) ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.StepSeconds(1);
  EXPECT_EQ(StateOf(truck), StateType::Loading) << "still on its way to the yard";
  EXPECT_EQ(truck->TargetStorage(), yard);
  EXPECT_NEAR(glm::length(agent->Velocity()), 5.0f * 0.3f, 0.05f) << "drives faster at once";
  ASSERT_TRUE(map.RunUntil([&] { return BedOf(truck)->CargoCount() > 0; }, 60));
  EXPECT_EQ(BedOf(truck)->CargoCount(), 4) << "loads what the upgraded bed holds";
  EXPECT_EQ(yard->CargoCount(), 4);
}

// Plays a session on the truck map and returns what the store committed at its save.
std::map<std::string, std::string> PlayAndSave(const std::function<void(TestWorld&)>& play) {
  TestWorld world;
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  play(world);
  VARN::Varn::Core()->Save(true, false);
  return world.store.CommittedSnapshot();
}

TEST(TruckSaveTest, ARestartWithBarrelsFlyingOntoTheBedKeepsEveryBarrel) {
  auto build = [](TruckMap& map, RectangularStorage*& yard, RectangularStorage*& tank) {
    yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
    // The yard's owner saves it on every change, as a spawner zone does.
    yard->GetNode()->AddComponent<IntermediatePoint>()->ownStorage = yard;
    tank = map.Storage("Tank", {8, 0, 2.5f}, "", 20);
    return map.Truck("Truck", {-5, 0, 0}, LINE, {yard}, {tank});
  };
  auto committed = PlayAndSave([&](TestWorld& world) {
    ASSERT_TRUE(Game::Transport->Upgrade(LINE));
    TruckMap map(world);
    RectangularStorage *yard, *tank;
    Transporter* truck = build(map, yard, tank);
    world.Step();
    TruckMap::Fill(yard, 5);
    TruckMap::Fill(tank, 0);
    ASSERT_TRUE(map.RunUntil([&] { return BedOf(truck)->CargoCount() == 2; }, 60));
    world.Step();  // the counts are written while the barrels are still in the air
    ASSERT_TRUE(hub_test::Barrel(BedOf(truck)->Cargo()[1])->IsFlying());
  });

  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  TruckMap map(world);
  RectangularStorage *yard, *tank;
  Transporter* truck = build(map, yard, tank);
  world.Step();
  TruckMap::Fill(tank, 0);
  EXPECT_FALSE(truck->IsLocked()) << "the line stays hired";
  EXPECT_EQ(BedOf(truck)->CargoCount(), 2);
  EXPECT_EQ(yard->CargoCount(), 3);
  // With a full bed it delivers first.
  world.StepSeconds(1);
  EXPECT_EQ(StateOf(truck), StateType::Unloading);
  EXPECT_TRUE(map.RunUntil([&] { return tank->CargoCount() == 5; }, 240));
}

// Warnings and errors written while it lives.
struct LogLines {
  LogLines() {
    id = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) lines.push_back(line);
    });
  }
  ~LogLines() { engine::Log::RemoveCallback(id); }
  size_t Count(const std::string& part) const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> lines;
  int id = 0;
};

TEST_F(TruckTest, AStorageTheRoadsDoNotReachIsReportedOnceAndLeftAlone) {
  LogLines log;
  map.Road({40, 0}, {6, 3});  // an island street nobody can drive to
  RectangularStorage* island = map.Storage("IslandYard", {40, 0, 2.5f}, "", 20);
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {8, 0, 2.5f}, "", 20);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {island, yard}, {tank});
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  TruckMap::Fill(island, 5);  // the fullest source, so chosen first
  TruckMap::Fill(yard, 1);
  TruckMap::Fill(tank, 0);
  ASSERT_TRUE(map.RunUntil(
      [&] { return tank->CargoCount() == 1 && StateOf(truck) == StateType::Idle; }, 120));
  EXPECT_EQ(log.Count("cannot reach storage \"IslandYard\""), 1u);
  EXPECT_NE(log.lines.front().find("Map/Truck"), std::string::npos) << log.lines.front();

  // More barrels on the island: the truck stays put and says nothing more.
  glm::vec3 waiting = truck->GetNode()->WorldPosition();
  glm::quat heading = truck->GetNode()->WorldRotation();
  for (int i = 0; i < 3; ++i) {
    TruckMap::Fill(island, 1);
    world.StepSeconds(2);
  }
  EXPECT_EQ(StateOf(truck), StateType::Idle);
  EXPECT_LT(glm::distance(truck->GetNode()->WorldPosition(), waiting), 0.05f);
  EXPECT_EQ(truck->GetNode()->WorldRotation(), heading) << "never spins";
  EXPECT_EQ(log.Count("cannot reach"), 1u);
  EXPECT_EQ(island->CargoCount(), 8);
}

TEST_F(TruckTest, ATruckOfAnUnknownLineIsNamedAndLeftOutWhileTheOthersDrive) {
  LogLines log;
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {8, 0, 2.5f}, "", 20);
  Transporter* ghost = map.Truck("Ghost", {-2, 0, 0}, "hovercraft", {yard}, {tank});
  Transporter* truck = map.Truck("Truck", {2, 0, 0}, LINE, {yard}, {tank});
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  EXPECT_EQ(log.Count("\"Map/Ghost\" names transport \"hovercraft\""), 1u);
  EXPECT_FALSE(ghost->GetNode()->IsActiveSelf());
  TruckMap::Fill(yard, 2);
  TruckMap::Fill(tank, 0);
  EXPECT_TRUE(map.RunUntil([&] { return tank->CargoCount() == 2; }, 120));
  EXPECT_FALSE(truck->IsLocked());
}

TEST_F(TruckTest, APatrolShuttlesBetweenItsEndsAndLoadsAndUnloadsInPassing) {
  RectangularStorage* yard = map.Storage("Yard", {-4, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {4, 0, 2.5f}, "", 20);
  map.ReachArea(yard, {-4, 0, 0});
  map.ReachArea(tank, {4, 0, 0});
  Node* west = map.root->CreateChild("West");
  west->localPosition = {-10, 0, 0};
  Node* east = map.root->CreateChild("East");
  east->localPosition = {10, 0, 0};
  Transporter* truck = map.Truck("Patrol", {-7, 0, 0}, LINE, {yard}, {tank});
  truck->isPatrolling = true;
  truck->patrolStart = west;
  truck->patrolEnd = east;
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  TruckMap::Fill(yard, 6);
  TruckMap::Fill(tank, 0);
  float westmost = 0, eastmost = 0;
  int turns = 0;
  bool headingEast = true;
  bool moved = map.RunUntil(
      [&] {
        float x = truck->GetNode()->WorldPosition().x;
        westmost = std::min(westmost, x);
        eastmost = std::max(eastmost, x);
        EXPECT_EQ(StateOf(truck), StateType::Patrolling);
        EXPECT_LE(std::abs(truck->GetNode()->WorldPosition().z), 1.6f) << "stays on the street";
        if (headingEast && x > 9) headingEast = false, ++turns;
        if (!headingEast && x < -9) headingEast = true, ++turns;
        return tank->CargoCount() == 6;
      },
      400);
  EXPECT_TRUE(moved) << "tank holds " << tank->CargoCount();
  EXPECT_GE(turns, 3) << "two barrels a pass: three passes east";
  EXPECT_GT(eastmost, 9.0f);
  EXPECT_LT(westmost, -9.0f);
  EXPECT_EQ(yard->CargoCount(), 0);
}

TEST_F(TruckTest, ChoosesTheFullestNearestSourceAndTheEmptiestDestination) {
  // Sources: equal counts prefer the nearer; a fuller one wins over distance.
  RectangularStorage* farFull = map.Storage("FarFull", {-11, 0, 2.5f}, "");
  RectangularStorage* near = map.Storage("Near", {-3, 0, 2.5f}, "");
  RectangularStorage* far = map.Storage("Far", {-9, 0, 2.5f}, "");
  // Destinations: the one holding fewer wins even when farther; equal counts take the first.
  RectangularStorage* busy = map.Storage("Busy", {3, 0, 2.5f}, "", 10);
  RectangularStorage* quiet = map.Storage("Quiet", {11, 0, 2.5f}, "", 10);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {farFull, far, near}, {busy, quiet});
  world.Step();
  TruckMap::Fill(farFull, 0);
  TruckMap::Fill(far, 4);
  TruckMap::Fill(near, 4);
  TruckMap::Fill(busy, 2);
  TruckMap::Fill(quiet, 1);
  EXPECT_EQ(truck->BestSource(), near);
  EXPECT_EQ(truck->BestDestination(), quiet);
  TruckMap::Fill(farFull, 5);
  TruckMap::Fill(quiet, 1);
  EXPECT_EQ(truck->BestSource(), farFull);
  EXPECT_EQ(truck->BestDestination(), busy) << "equal counts: the first listed";
}

}  // namespace
