/*
 * Drives barrel trucks along simulated streets and checks what they fetch, where they stop, how
 * fast they go and what survives a restart. TruckMap builds the streets, storages and trucks
 * inside a TestWorld, and the level of the hub's transport line decides whether a truck drives,
 * how fast, and with how many barrels. A test builds its map, steps the world once, stocks the
 * storages with Fill and then steps frame by frame, reading barrel counts, states and positions.
 * The traffic and speed tests start a fresh world for each run, so that runs under different
 * settings can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/transport/TransportCalculator.h"
#include "game/hub/HubFixture.h"
#include "game/hub/storages/IntermediatePoint.h"
#include "game/hub/storages/StorageReachArea.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/TransporterAI.h"
#include "game/hub/trucks/TransporterCollision.h"
#include "game/hub/trucks/TransporterMovement.h"
#include "game/hub/trucks/TransporterVisuals.h"
#include "game/hub/trucks/TruckTraffic.h"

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
  // The first street covers x from -13 to 13 and z from -1.5 to 1.5. Tests that need more streets
  // add them after construction but before the next world step.
  explicit TruckMap(TestWorld& w) : world(w) {
    hub_test::RegisterComponents();
    // This is a static call, so the state it resets does not belong to the world: without it a map
    // could start with what an earlier test left behind.
    FlyingBarrel::ResetFlightBatch();
    root = world.engine.ActiveScene().Root()->CreateChild("Map");
    Road({0, 0}, {26, 3});
    root->AddComponent<engine::NavMeshSurface>();
  }
  // The second coordinate of `center` and `size` runs along world z. For example {12, 8} with {3,
  // 19} covers x 10.5 to 13.5 and z -1.5 to 17.5.
  void Road(glm::vec2 center, glm::vec2 size) {
    Node* road = root->CreateChild("Road");
    road->localPosition = {center.x, 0, center.y};
    road->AddComponent<engine::NavMeshSource>()->size = size;
  }
  // The tests place storages one unit outside a street's edge, such as z = 2.5 beside a street
  // that ends at 1.5, so a truck has to stop near one rather than at its centre.
  RectangularStorage* Storage(const std::string& name, glm::vec3 at, const std::string& id,
                              int maximum = 0) {
    return MakeStorage(root, name, at, 2, 3, id, maximum);
  }
  // A trigger in front of `storage` that a patrolling truck drives through.
  void ReachArea(FENK::Hub::Transit::Storage* storage, glm::vec3 at) {
    // The node is named after the storage. Its box is as deep as a street is wide, so centred on
    // the street it leaves no way past.
    Node* n = root->CreateChild(storage->GetNode()->Name() + "Reach");
    n->localPosition = at;
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 3};
    box->isTrigger = true;
    n->AddComponent<StorageReachArea>()->ownStorage = storage;
  }
  // `bed` names the bed's record: the line's id, or the id + "#N" for its N-th truck.
  Transporter* Truck(const std::string& name, glm::vec3 at, const std::string& line,
                     std::vector<FENK::Hub::Transit::Storage*> sources,
                     std::vector<FENK::Hub::Transit::Storage*> destinations, float heading = 0.0f,
                     const std::string& bed = "") {
    Node* n = root->CreateChild(name);
    n->localPosition = at;
    // Heading is in degrees about the vertical axis: 0 faces +z, 90 faces +x and 270 faces -x.
    n->localRotation = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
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
    // The bed is a storage of its own under the body, so it turns and drives with the truck. Two
    // trucks of one line need different `bed` ids, or both beds would name the same record.
    RectangularStorage* bedStorage =
        MakeStorage(body, "Bed", {-0.25f, 0.5f, -0.5f}, 2, 2, bed.empty() ? line : bed);
    auto* truck = n->AddComponent<Transporter>();
    // The parts and storage lists are set only after AddComponent has returned, so the truck is
    // complete by the next world step and not before. A patrol's fields are set by the test in
    // that same gap.
    truck->Parts = {visuals, ai, move, collision, bedStorage};
    truck->incomeObjectId = line;
    for (auto* s : sources) truck->sourceStorages.emplace_back(s);
    for (auto* s : destinations) truck->destinationStorages.emplace_back(s);
    return truck;
  }
  // Adds `count` barrels to what is already there; it does not top up to `count`. A count of 0
  // just makes sure that the storage is initialized. A refused barrel fails the test and ends this
  // call, but the caller goes on, since ASSERT returns only from the function it stands in.
  static void Fill(FENK::Hub::Transit::Storage* s, int count) {
    if (!s->IsInitialized()) s->Initialize();
    for (int i = 0; i < count; ++i) ASSERT_NE(s->AddDefaultBarrel(), nullptr);
  }
  // Steps until `done` holds (checked every frame); false after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames to a second, so 240 seconds are 14400 steps. The step comes before the
    // check, so a condition that already holds at the call is first read one frame later.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.Step();
      if (done()) return true;
    }
    return false;
  }
  // Only referenced, so the world must outlive the map.
  TestWorld& world;
  // Parent of every node the map makes, which is why log lines name a truck as "Map/Truck".
  Node* root = nullptr;
};

Storage* BedOf(Transporter* t) { return t->Bed(); }
StateType StateOf(Transporter* t) { return t->Parts.AI->ActiveType(); }

class TruckTest : public economy_test::EconomyTest {
 protected:
  // The world is a member of the base class and so is built before the map that refers to it.
  TruckMap map{world};
};

TEST_F(TruckTest, HiddenUntilItsLineIsHiredThenCarriesEveryBarrelInFullBedLoads) {
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {8, 0, 2.5f}, "", 20);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {yard}, {tank});
  world.Step();
  TruckMap::Fill(yard, 5);
  TruckMap::Fill(tank, 0);
  // Taken before the wait, so that the exact comparison below shows the locked truck did not move
  // at all, although barrels and room were there for it.
  glm::vec3 parked = truck->GetNode()->WorldPosition();
  world.StepSeconds(5);
  EXPECT_TRUE(truck->IsLocked());
  EXPECT_FALSE(truck->Parts.Visuals->GetNode()->IsActiveSelf()) << "a locked truck is hidden";
  EXPECT_EQ(truck->GetNode()->WorldPosition(), parked);
  EXPECT_EQ(yard->CargoCount(), 5);

  ASSERT_TRUE(hub.transport->Upgrade(LINE));  // hiring is the first level
  EXPECT_TRUE(truck->Parts.Visuals->GetNode()->IsActiveSelf());
  // No step lies between the upgrade and this check: the hired truck takes up its work inside the
  // Upgrade call.
  EXPECT_EQ(StateOf(truck), StateType::Loading);
  int fullestBed = 0;
  // Five barrels at two a load make three trips of 2, 2 and 1. The checks in the condition run
  // each frame, so a barrel that dropped out of all three counts for a single frame would fail the
  // test.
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
  // The last barrel is counted in the tank before the truck has settled, so it gets a second to
  // become idle.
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
  // The tank was full and the truck idle before the barrel was destroyed as well, so this relies
  // on RunUntil stepping once before it looks. The truck loads two of the yard's three barrels,
  // finds room for one and keeps the other: tank 2, bed 1, yard 1.
  ASSERT_TRUE(map.RunUntil(
      [&] { return tank->CargoCount() == 2 && StateOf(truck) == StateType::Idle; }, 120));
  EXPECT_EQ(BedOf(truck)->CargoCount(), 1);
  EXPECT_EQ(yard->CargoCount(), 1);
  // Again: the next free slot is filled from the bed.
  engine::Object::Destroy(tank->GetRemovableCargo()->GetNode());
  ASSERT_TRUE(map.RunUntil(
      [&] { return tank->CargoCount() == 2 && StateOf(truck) == StateType::Idle; }, 120));
  // Three barrels started in the yard and two have gone to the tank, so one is left. The sum holds
  // whether it waits in the yard or on the bed.
  EXPECT_EQ(yard->CargoCount() + BedOf(truck)->CargoCount(), 1);
}

TEST_F(TruckTest, AnUpgradeOnTheWayAppliesAtOnceWithoutTurningTheTruckBack) {
  RectangularStorage* yard = map.Storage("Yard", {-10, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {10, 0, 2.5f}, "", 20);
  // Sixteen units from the yard. The truck covers about 3 units in the first three seconds and 1.5
  // in the next, so it is still on its way when the upgrades are checked.
  Transporter* truck = map.Truck("Truck", {6, 0, 0}, LINE, {yard}, {tank});
  ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.Step();
  TruckMap::Fill(yard, 8);
  TruckMap::Fill(tank, 0);
  world.StepSeconds(3);
  auto* agent = truck->Parts.Move->moveAgent.Get();
  // Level 1 gives (3 + 0.5) x 0.3 = 1.05 units a second; after the upgrades level 5 gives (3 + 2)
  // x 0.3 = 1.5.
  EXPECT_NEAR(glm::length(agent->Velocity()), 3.5f * 0.3f, 0.05f);
  ASSERT_EQ(StateOf(truck), StateType::Loading);
  hub.GiveMoney(5000);
  for (int level = 2; level <= 5; ++level) ASSERT_TRUE(hub.transport->Upgrade(LINE));
  world.StepSeconds(1);
  EXPECT_EQ(StateOf(truck), StateType::Loading) << "still on its way to the yard";
  EXPECT_EQ(truck->TargetStorage(), yard);
  EXPECT_NEAR(glm::length(agent->Velocity()), 5.0f * 0.3f, 0.05f) << "drives faster at once";
  // Stops at the first frame with anything on the bed, and the count is already 4 there: a load is
  // booked in one go and not barrel by barrel. That leaves 8 - 4 = 4 in the yard.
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
  // Both sessions build the same map through this one function, so node names and storage ids
  // match and the second session can find what the first one saved.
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
    // Guards the test's own premise: if the barrel had already landed, the save would no longer
    // cover the case the test is about.
    ASSERT_TRUE(hub_test::Barrel(BedOf(truck)->Cargo()[1])->IsFlying());
  });

  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  TruckMap map(world);
  RectangularStorage *yard, *tank;
  Transporter* truck = build(map, yard, tank);
  world.Step();
  // The yard is not stocked here, so its barrels can come only from the save: five less the two on
  // the bed.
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
    // The callback holds `this`, so the object must stay where it was made, and the destructor has
    // to remove the callback before `lines` goes away. Tests declare it before they build trucks,
    // so that complaints from the first step are caught.
    id = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) lines.push_back(line);
    });
  }
  ~LogLines() { engine::Log::RemoveCallback(id); }
  // Counts lines that contain `part`, each once however often the text occurs in it.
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
  // It covers x from 37 to 43, while the main street ends at 13, so no path joins them.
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
  // Delivering the yard's single barrel shows that the truck gave up on the island and went on to
  // its next source.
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
  // Five at first and three more in the loop; none was taken.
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
  // The complaint comes in the first step, when the trucks start, and names both the node and the
  // line, so that a mistyped id can be found in the map.
  EXPECT_EQ(log.Count("node \"Map/Ghost\" names transport \"hovercraft\""), 1u);
  EXPECT_FALSE(ghost->GetNode()->IsActiveSelf());
  TruckMap::Fill(yard, 2);
  TruckMap::Fill(tank, 0);
  EXPECT_TRUE(map.RunUntil([&] { return tank->CargoCount() == 2; }, 120));
  EXPECT_FALSE(truck->IsLocked());
}

TEST_F(TruckTest, APatrolShuttlesBetweenItsEndsAndLoadsAndUnloadsInPassing) {
  RectangularStorage* yard = map.Storage("Yard", {-4, 0, 2.5f}, "well_yard");
  RectangularStorage* tank = map.Storage("Tank", {4, 0, 2.5f}, "", 20);
  // The truck starts west of the yard's area and the two ends lie beyond both areas, so each run
  // from end to end crosses the yard's area and the tank's.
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
  // A turn counts once x passes 9 or -9, and the flag then waits for the opposite end, so frames
  // spent near one end add no further turns. Both conditions cannot hold in one frame, as x would
  // have to be on both sides.
  bool headingEast = true;
  bool moved = map.RunUntil(
      [&] {
        float x = truck->GetNode()->WorldPosition().x;
        westmost = std::min(westmost, x);
        eastmost = std::max(eastmost, x);
        // Checked in each frame, so loading and unloading must happen without leaving the patrol
        // state.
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
  // The list puts `far` before `near`, so with equal counts only the distance can make `near` win.
  // The line is not hired here, so the truck stays at the origin and the counts change only
  // through Fill.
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
  // Fill adds, so `quiet` now holds 2, the same as `busy`.
  TruckMap::Fill(quiet, 1);
  EXPECT_EQ(truck->BestSource(), farFull);
  EXPECT_EQ(truck->BestDestination(), busy) << "equal counts: the first listed";
}

// The corners of a truck's footprint on the ground, in order around it.
std::array<glm::vec2, 4> Footprint(const Transporter* t) {
  const Node* n = t->GetNode();
  glm::vec3 f = n->WorldRotation() * glm::vec3(0, 0, 1);
  // The forward direction is flattened onto the ground and normalized again before scaling. In
  // these 2D vectors y stands for world z.
  glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z)) * TruckTraffic::HALF_LENGTH;
  // The turned vector is still HALF_LENGTH long, so the ratio brings it down to HALF_WIDTH.
  glm::vec2 side =
      glm::vec2(ahead.y, -ahead.x) * (TruckTraffic::HALF_WIDTH / TruckTraffic::HALF_LENGTH);
  glm::vec2 c(n->WorldPosition().x, n->WorldPosition().z);
  // Neighbours in this list share an edge, which BodyGap relies on when it takes edges from
  // consecutive corners.
  return {c + ahead + side, c + ahead - side, c - ahead - side, c - ahead + side};
}

// `k` is how far along the segment the nearest point lies, clamped to its ends. With p = (3, 1), a
// = (0, 0) and b = (2, 0) it is 6 / 4, clamped to 1, so the distance is taken to b: about 1.41.
// The ends must differ, or this divides by zero.
float PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float k = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(p, a + ab * k);
}

// Ground distance between two trucks' bodies; negative when they overlap.
float BodyGap(const Transporter* a, const Transporter* b) {
  auto pa = Footprint(a), pb = Footprint(b);
  // Separating axes: the edge normals of both rectangles.
  for (const auto* poly : {&pa, &pb}) {
    // Two edges are enough for each rectangle, since the opposite ones are parallel and give the
    // same axes.
    for (int i = 0; i < 2; ++i) {
      glm::vec2 edge = (*poly)[i + 1] - (*poly)[i];
      // The axis is not unit length. That does no harm, because the projections are only compared
      // with each other and not used as distances.
      glm::vec2 axis(-edge.y, edge.x);
      float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
      for (auto p : pa)
        minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
      for (auto p : pb)
        minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
      if (maxA < minB || maxB < minA) {
        // The bodies are apart, and the nearest points of two separate rectangles include a corner
        // of at least one. Measuring each corner against the edges of the other, both ways round,
        // therefore finds the true gap.
        float gap = 1e9f;
        for (int j = 0; j < 4; ++j)
          for (int k = 0; k < 4; ++k) {
            gap = std::min(gap, PointToSegment(pa[j], pb[k], pb[(k + 1) % 4]));
            gap = std::min(gap, PointToSegment(pb[j], pa[k], pa[(k + 1) % 4]));
          }
        return gap;
      }
    }
  }
  // A fixed mark for overlap, not a depth. Bodies that exactly touch end up here too, as the
  // comparisons above are strict.
  return -1.0f;
}

// The shipped map's agent: it stops 1.5 from its storages, well outside its avoidance radius,
// so it never stalls against the kerb in front of one.
void LikeTheMap(Transporter* truck) {
  // Overwrites the values that Truck() gave the agent, so it has to be called after the truck is
  // built.
  auto* agent = truck->Parts.Move->moveAgent.Get();
  agent->radius = 0.55f;
  agent->stoppingDistance = 1.5f;
  agent->acceleration = 6.0f;
  agent->angularSpeed = 240.0f;
}

// Two streets crossing at the origin; each truck shuttles barrels from its yard to its tank
// along them for a minute while its yard is kept stocked.
struct Route {
  glm::vec3 yard, tank, start;
  // In degrees, as for TruckMap::Truck.
  float heading;
};
struct TrafficCase {
  const char* name;
  Route first, second;
};

// Barrels each truck delivered in a minute, and the closest the two bodies came.
struct TrafficRun {
  // A run with one truck leaves the second count at 0 and `closest` at its huge start value.
  int delivered[2] = {0, 0};
  float closest = 1e9f;
};

// With `both` false only the first route is driven, which gives the undisturbed count to compare
// with.
TrafficRun DriveAMinute(const TrafficCase& c, bool both) {
  TestWorld world;
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  world.Step();
  TruckMap map(world);
  map.Road({0, 0}, {3, 26});
  hub.GiveMoney(5000);
  // Starts at 1 because the first upgrade is the hiring; the line ends at level 5.
  for (int level = 1; level <= 5; ++level) EXPECT_TRUE(hub.transport->Upgrade(LINE));
  std::vector<Transporter*> trucks;
  std::vector<RectangularStorage*> yards, tanks;
  const Route* routes[2] = {&c.first, &c.second};
  for (int i = 0; i < (both ? 2 : 1); ++i) {
    const std::string n = std::to_string(i + 1);
    yards.push_back(map.Storage("Yard" + n, routes[i]->yard, "", 6));
    tanks.push_back(map.Storage("Tank" + n, routes[i]->tank, "", 200));
    // Both trucks share the line and so its level, but the second names its own bed record.
    trucks.push_back(map.Truck("Truck" + n, routes[i]->start, LINE, {yards.back()}, {tanks.back()},
                               routes[i]->heading, i == 0 ? LINE : "truck#2"));
    LikeTheMap(trucks.back());
  }
  world.Step();
  for (auto* y : yards) TruckMap::Fill(y, 6);
  for (auto* t : tanks) TruckMap::Fill(t, 0);
  TrafficRun run;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    world.Step();
    // Topping up adds three to at most two barrels, so a yard holds at most 5 and stays under its
    // maximum of 6; a refused barrel would fail the test inside Fill.
    for (auto* y : yards)
      if (y->CargoCount() < 3) TruckMap::Fill(y, 3);
    if (both) run.closest = std::min(run.closest, BodyGap(trucks[0], trucks[1]));
  }
  // Barrels still on a bed when the minute ends are not counted.
  for (size_t i = 0; i < tanks.size(); ++i) run.delivered[i] = tanks[i]->CargoCount();
  return run;
}

// Yards and tanks stand beside the streets (x: z = 2.5 north side; z: x = 2.5 east side).
const TrafficCase TRAFFIC[] = {
    {"crossing streets",
     {{-10, 0, 2.5f}, {10, 0, 2.5f}, {-6, 0, 0}, 90},
     {{2.5f, 0, -10}, {2.5f, 0, 10}, {0, 0, -6}, 0}},
    {"one street, one way, one truck behind the other",
     {{-10, 0, 2.5f}, {10, 0, 2.5f}, {-4, 0, 0}, 270},
     {{-7, 0, -2.5f}, {7, 0, -2.5f}, {-1, 0, 0}, 270}},
    {"head-on on one street",
     {{-10, 0, 2.5f}, {10, 0, 2.5f}, {-6, 0, 0}, 90},
     {{10, 0, -2.5f}, {-10, 0, -2.5f}, {6, 0, 0}, 270}},
};

TEST(TruckTrafficTest, TrucksMeetingOnTheirWaysKeepApartAndBothStillDeliver) {
  hub_test::RegisterComponents();
  for (const TrafficCase& c : TRAFFIC) {
    SCOPED_TRACE(c.name);
    const TrafficRun alone = DriveAMinute(c, false);
    const TrafficRun pair = DriveAMinute(c, true);
    // The crowd may nudge a waiting truck a little closer than the rule keeps.
    EXPECT_GT(pair.closest, 0.05f) << "the bodies came within " << pair.closest;
    // Both trucks are held to half of what the first route yields alone, rounded down: if it
    // delivered 9 alone, each must deliver at least 4 in company. A truck that gave way for the
    // whole minute would fail here.
    for (int i = 0; i < 2; ++i)
      EXPECT_GE(pair.delivered[i], alone.delivered[0] / 2)
          << "truck " << i + 1 << " delivered " << pair.delivered[i] << ", alone "
          << alone.delivered[0];
  }
}

// A line at `level` from its saved record, on the street with a corner: the yard west on the
// street, the tank up a side street that turns north at its east end.
struct CornerRun {
  float topSpeed = 0;         // the fastest the truck drove
  float furthestOffRoad = 0;  // beyond the road's edge
  float worstStop = 0;        // from its storage when it loaded or unloaded
  int delivered = 0;
};

CornerRun DriveAtLevel(int level, double seconds) {
  // The level comes from a saved record instead of bought upgrades, so even the highest level can
  // be tested without paying for each step up to it.
  engine::Json units = engine::Json::array();
  units.push_back({{"Id", LINE}, {"Level", level}, {"State", 0}});
  TestWorld world({{"transport", engine::Json{{"TransportUnits", units}}.dump()}},
                  TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  world.Step();
  TruckMap map(world);
  // The side street covers x 10.5 to 13.5 and z -1.5 to 17.5 and overlaps the east end of the main
  // street, which makes the bend.
  map.Road({12, 8}, {3, 19});
  RectangularStorage* yard = map.Storage("Yard", {-8, 0, 2.5f}, "", 6);
  RectangularStorage* tank = map.Storage("Tank", {14.5f, 0, 14}, "", 500);
  Transporter* truck = map.Truck("Truck", {0, 0, 0}, LINE, {yard}, {tank});
  auto* agent = truck->Parts.Move->moveAgent.Get();
  LikeTheMap(truck);
  world.Step();
  TruckMap::Fill(yard, 6);
  TruckMap::Fill(tank, 0);
  CornerRun run;
  // Returns how far a point is off the road, 0 when on it. Each street gives the larger excess
  // over its two half extents, and the smaller result counts, since being on either street is
  // enough. At (0, 1.6) the main street gives 0.1 and the side street 10.5, so the result is 0.1.
  auto onRoad = [](glm::vec3 p) {
    float offStreet = std::max(std::abs(p.z) - 1.5f, std::max(std::abs(p.x) - 13.0f, 0.0f));
    float offSide = std::max(std::abs(p.x - 12) - 1.5f, std::max(std::abs(p.z - 8) - 9.5f, 0.0f));
    return std::max(0.0f, std::min(offStreet, offSide));
  };
  int bed = 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    world.Step();
    if (yard->CargoCount() < 3) TruckMap::Fill(yard, 3);
    glm::vec3 at = truck->GetNode()->WorldPosition();
    glm::vec3 v = agent->Velocity();
    float speed = glm::length(glm::vec2(v.x, v.z));
    run.topSpeed = std::max(run.topSpeed, speed);
    run.furthestOffRoad = std::max(run.furthestOffRoad, onRoad(at));
    int now = BedOf(truck)->CargoCount();
    // A change in the bed's count marks the frame of a stop: more barrels mean the truck is at the
    // yard, fewer that it is at the tank.
    if (now != bed) {
      Storage* at_storage = now > bed ? yard : tank;
      glm::vec3 s = at_storage->GetNode()->WorldPosition();
      // The storage stands off the kerb: measured to the road point in front of it.
      auto kerb = world.engine.OwnedSystem<engine::NavigationWorld>().NearestPoint(s);
      if (kerb) run.worstStop = std::max(run.worstStop, glm::distance(at, *kerb));
      bed = now;
    }
  }
  run.delivered = tank->CargoCount();
  return run;
}

TEST(TruckSpeedTest, PastTheTopSpeedALineDrivesNoFasterAndStillStopsAtItsStoragesOnTheRoad) {
  hub_test::RegisterComponents();
  // The test line reaches the top speed at level 195 (3 + 0.5 x 194).
  const CornerRun slow = DriveAtLevel(5, 60);
  const CornerRun top = DriveAtLevel(195, 60);
  const CornerRun highest = DriveAtLevel(FENK::EconomyLimits::MAX_LEVEL, 60);
  // The calculator's limit is in line speed; the normalizer turns it into the agent's units a
  // second.
  const float topSpeed =
      FENK::TransportCalculator::MAX_SPEED * TransporterMovement::AGENT_SPEED_NORMALIZER;
  for (const CornerRun* r : {&top, &highest}) {
    // Bounded on both sides: the truck must actually reach the top speed as well as not exceed it.
    // The run at level 5 is left out, as it is slower by design.
    EXPECT_NEAR(r->topSpeed, topSpeed, 0.02f * topSpeed);
    EXPECT_LE(r->worstStop, 1.5f + 0.1f) << "stopped short of or past its storage";
    EXPECT_LT(r->furthestOffRoad, 0.05f);
  }
  // Line speed is 5 at level 5 and 100 at level 195, twenty times as much; deliveries have to grow
  // more than fivefold.
  EXPECT_GT(top.delivered, 5 * slow.delivered) << "speed still pays up to the top";
  EXPECT_NEAR(highest.delivered, top.delivered, 0.1 * top.delivered);
}

}  // namespace
