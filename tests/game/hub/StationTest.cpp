/*
 * Runs the hub's income buildings through whole production cycles in a simulated world and checks
 * barrels, money and visuals at chosen moments. The scene helpers fill a detached node tree, hand
 * it to the scene root and step one frame, so the components wake with their links already set. A
 * building is then bought through its button, and game time is moved on in amounts just short of
 * or just past a cycle's end. Earnings are measured against a balance noted after the purchase.
 * The restart test stands outside the fixture because it needs two worlds in a row, the second fed
 * with the first one's committed store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/hub/HubFixture.h"
#include "game/hub/stations/PurchaseAnchor.h"
#include "game/hub/stations/TestBarrelProcessor.h"
#include "game/hub/stations/TestBarrelSpawner.h"
#include "game/hub/stations/TestBarrelSpawnerZone.h"
#include "game/hub/stations/TestGasTank.h"
#include "game/hub/stations/TestRefillStation.h"
#include "game/hub/stations/TestShop.h"

namespace {

using engine::BigInteger;
using engine::Node;
using FENK::Hub::IncomeObjectNode;
using FENK::Hub::IncomeObjectVisuals;
using FENK::Hub::PurchaseAnchor;
using FENK::Hub::Transit::RectangularStorage;
using FENK::Hub::Transit::Storage;
using namespace FENK::Hub::Transit::Test;
using economy_test::Hub;

// A detached storage node; it wakes with its parent.
RectangularStorage* StorageOn(Node* parent, const std::string& name, int maximum,
                              const std::string& id = "") {
  // The node is its own start point, so the slots are laid out from where it stands. Under a
  // parent that is already in the scene, the tests call Initialize themselves before the first
  // barrel goes in.
  Node* node = parent->CreateChild(name);
  auto* s = node->AddComponent<RectangularStorage>();
  s->startPoint = node;
  s->rows = 2;
  s->columns = 2;
  s->maximumCargo = maximum;
  s->storageId = id;
  s->loadedCargo = hub_test::BARREL;
  return s;
}

// The parts every building node has: three visual stages, a lot and a build button.
template <class T>
T* Building(Node* node, const std::string& id, bool useMult = true) {
  // Call this while `node` is still detached: the id, the visuals and the button are set after
  // AddComponent and have to be in place when the building wakes. The returned pointer is not an
  // owner; the node keeps the component.
  auto* building = node->AddComponent<T>();
  building->incomeObjectId = id;
  Node* looks = node->CreateChild("Visuals");
  auto* visuals = looks->AddComponent<IncomeObjectVisuals>();
  visuals->useMult = useMult;
  for (int i = 0; i < 3; ++i) {
    // The stages go into one list alone, the one `useMult` selects. StagesShown makes the same
    // choice, so it finds these three in the order they were made here.
    Node* stage = looks->CreateChild("Stage" + std::to_string(i));
    (useMult ? visuals->multVisuals : visuals->visuals).emplace_back(stage);
  }
  building->visuals = visuals;
  building->unbuiltVisual = node->CreateChild("Lot");
  Node* button = node->CreateChild("Button");
  button->AddComponent<PurchaseAnchor>();
  building->purchaseButton = button;
  return building;
}

// Relies on Building having set purchaseButton and put the anchor on that same node.
PurchaseAnchor* AnchorOf(IncomeObjectNode* node) {
  return node->purchaseButton->GetComponent<PurchaseAnchor>();
}

// Gives one flag per stage, lowest stage first: {false, true, false} means that stage 1 alone is
// switched on. The list read must be the one Building filled, hence the same choice on useMult.
std::vector<bool> StagesShown(IncomeObjectNode* node) {
  std::vector<bool> shown;
  IncomeObjectVisuals* v = node->visuals.Get();
  for (auto& stage : v->useMult ? v->multVisuals : v->visuals)
    shown.push_back(stage->IsActiveSelf());
  return shown;
}

// Adds scene builders to the economy fixture, which supplies `world` and `hub`. Tests build with
// MakeField or MakePlant, or by hand, before they call Buy.
class StationTest : public economy_test::EconomyTest {
 protected:
  StationTest() {
    // Component types are registered before a test creates its first node. The flight batch is
    // static and would outlive a test, so it is reset here; otherwise one test's throws could
    // delay the first throw of the next.
    hub_test::RegisterComponents();
    FENK::Hub::Transit::FlyingBarrel::ResetFlightBatch();
  }
  Node* Root() { return world.engine.ActiveScene().Root(); }
  FENK::IncomeObjectsModel& Objects() { return hub.incomeObjects->MutableModel(); }
  // The tests ask for this after the purchase, so the figure is the income of the building as it
  // then stands, not of one still to be bought.
  BigInteger CycleIncome(const std::string& id) { return hub.incomeObjects->GetIncomeObject(id); }
  // Builds `id` through its button, with the money for it given first.
  void Buy(IncomeObjectNode* node) {
    // The gift and the price both change the balance, so a test notes its starting money after
    // this call. A failed ASSERT here leaves just this helper: the failure is recorded, but the
    // calling test runs on.
    hub.GiveMoney(100'000);
    ASSERT_TRUE(AnchorOf(node)->IsPurchaseEnabled());
    AnchorOf(node)->Press();
    ASSERT_TRUE(node->IsBuilt());
  }

  // An oil field: a yard of `yardCapacity` and a spawner for "well" (a 10 s cycle).
  struct Field {
    TestBarrelSpawnerZone* zone;
    RectangularStorage* yard;
    TestBarrelSpawner* well;
  };
  Field MakeField(int yardCapacity) {
    // The raw pointers in the result stay valid after AdoptChild, because ownership of the tree
    // moves to the root while the nodes stay where they are.
    auto owned = std::make_unique<Node>("Field");
    Field f{};
    f.zone = owned->AddComponent<TestBarrelSpawnerZone>();
    f.yard = StorageOn(owned.get(), "Yard", yardCapacity);
    Node* wellNode = owned->CreateChild("Well");
    f.well = Building<TestBarrelSpawner>(wellNode, "well");
    // Room for a single barrel: the one made while the yard is full waits here, and production
    // stops until it can move on.
    f.well->preparationStorage = StorageOn(wellNode, "Prep", 1);
    f.zone->targetStorage = f.yard;
    f.zone->spawners.emplace_back(f.well);
    f.zone->spawnedCargo = hub_test::BARREL;
    Root()->AdoptChild(std::move(owned));
    // This frame wakes the new components. Without it the button would not yet offer the well to
    // Buy.
    world.Step();
    return f;
  }

  // A processor for "refinery" (12 s cycle) between an input and an output.
  struct Plant {
    TestBarrelProcessor* refinery;
    RectangularStorage* input;
    RectangularStorage* output;
  };
  Plant MakePlant(int inputCapacity, int outputCapacity) {
    auto owned = std::make_unique<Node>("Plant");
    Plant p{};
    p.refinery = Building<TestBarrelProcessor>(owned.get(), "refinery");
    p.input = StorageOn(owned.get(), "Input", inputCapacity);
    p.output = StorageOn(owned.get(), "Output", outputCapacity);
    // The barrel's way is input, then preparation, then output. All three links are set before the
    // tree joins the scene.
    p.refinery->sourceStorage = p.input;
    p.refinery->targetStorage = p.output;
    p.refinery->preparationStorage = StorageOn(owned.get(), "Prep", 1);
    p.refinery->processedBarrelTemplate = hub_test::BARREL;
    Root()->AdoptChild(std::move(owned));
    world.Step();
    // The refinery opens as a player opens it: the well to level 2 opens the pump, whose
    // building opens the refinery.
    hub.GiveMoney(100'000);
    // The first call builds the well and the second takes it to level 2. They come after the step
    // above, so the refinery's node is already running when its unlock arrives. EXPECT is used
    // since ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(hub.incomeObjects->Upgrade("well"));
    EXPECT_TRUE(hub.incomeObjects->Upgrade("well"));
    EXPECT_TRUE(hub.incomeObjects->Upgrade("pump"));
    return p;
  }
};

// With a 10 s cycle, barrels arrive at 10, 20 and 30 s and fill the yard of three. The fourth is
// made and paid at 40 s but stays in preparation, and the row at 80.1 s shows that nothing more is
// made or paid while it waits.
TEST_F(StationTest, ASpawnerPaysEveryCycleUntilItsYardIsFull) {
  Field f = MakeField(3);
  EXPECT_FALSE(f.well->IsBuilt());
  Buy(f.well);
  const BigInteger start = hub.Soft();
  const BigInteger cycle = CycleIncome("well");
  ASSERT_GT(cycle, BigInteger(0));
  struct Step {
    // Engine time in seconds, not a duration. Each row steps just the difference: going from 30.1
    // to 40.1 moves the world by 10 s.
    double until;
    int yard;
    int cycles;
    bool prepared;
  };
  for (Step s : {Step{9.9, 0, 0, false}, Step{10.1, 1, 1, false}, Step{30.1, 3, 3, false},
                 Step{40.1, 3, 4, true}, Step{80.1, 3, 4, true}}) {
    // The extra frame makes up for the one MakeField stepped before the purchase, so `until` can
    // be read as seconds since buying.
    world.StepSeconds(s.until - world.engine.Time().time + 1.0 / 60);
    SCOPED_TRACE(s.until);
    EXPECT_EQ(f.yard->CargoCount(), s.yard);
    EXPECT_EQ(hub.Soft() - start, cycle * s.cycles);
    EXPECT_EQ(f.well->PreparedBarrel() != nullptr, s.prepared);
  }
  // A truck takes two: the waiting barrel goes at once, the next one comes a cycle later.
  RectangularStorage* bed = StorageOn(Root(), "Bed", 6);
  // The bed is created under the live root and used before another frame runs, and a storage
  // accepts nothing until it is initialised.
  bed->Initialize();
  // A hand-over counts at once, so the yard drops from 3 to 1. The waiting barrel then moves in
  // within the same calls, which gives the 2 checked below without a step.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(bed->Add(f.yard->GetRemovableCargo()));
  EXPECT_EQ(f.yard->CargoCount(), 2) << "the waiting barrel took the first free slot";
  EXPECT_EQ(f.well->PreparedBarrel(), nullptr);
  // The next cycle began when the waiting barrel left, so one cycle from here brings the third
  // barrel and the fifth payment. The 40 s spent waiting earned nothing.
  world.StepSeconds(10.05);
  EXPECT_EQ(f.yard->CargoCount(), 3);
  EXPECT_EQ(hub.Soft() - start, cycle * 5);
}

TEST_F(StationTest, AProcessorWorksOneBarrelPerCycle) {
  Plant p = MakePlant(6, 6);
  // Filling comes after Initialize, as an uninitialised storage holds nothing, and before Buy, so
  // the refinery has work from its first moment.
  p.input->Initialize();
  for (int i = 0; i < 6; ++i) p.input->AddDefaultBarrel();
  Buy(p.refinery);
  const BigInteger start = hub.Soft();
  const BigInteger cycle = CycleIncome("refinery");
  world.Step();
  EXPECT_EQ(p.input->CargoCount(), 5) << "the first barrel is taken at once";
  world.StepSeconds(12.1);
  EXPECT_EQ(p.output->CargoCount(), 1);
  EXPECT_EQ(p.input->CargoCount(), 4);
  EXPECT_EQ(hub.Soft() - start, cycle);
  world.StepSeconds(24);
  EXPECT_EQ(p.output->CargoCount(), 3);
  EXPECT_EQ(hub.Soft() - start, cycle * 3);
}

// Covers the start with no room in the output: one barrel is made and paid in the purchase itself
// without using up input, then the refinery stands still.
TEST_F(StationTest, AProcessorBuiltWithItsOutputFullMakesOneBarrelAndWaits) {
  Plant p = MakePlant(6, 2);
  p.input->Initialize();
  p.output->Initialize();
  for (int i = 0; i < 3; ++i) p.input->AddDefaultBarrel();
  for (int i = 0; i < 2; ++i) p.output->AddDefaultBarrel();
  // Buy is not used here, since the balance has to be noted between the gift and the press.
  hub.GiveMoney(100'000);
  const BigInteger beforeBuy = hub.Soft();
  // Read before the press, because buying raises the level and the upgrade cost may then be that
  // of the next one.
  const BigInteger price = Objects().GetStateFull("refinery").Data->IncomeUpgradeCost;
  AnchorOf(p.refinery)->Press();
  // The purchase and the first payment fall into one call, so the balance drops by the difference.
  // A price of 100 with an income of 7 would show as 93.
  EXPECT_EQ(beforeBuy - hub.Soft(), price - CycleIncome("refinery"))
      << "one barrel is made at once, and paid";
  EXPECT_NE(p.refinery->PreparedBarrel(), nullptr);
  // More than three cycles of 12 s, so a refinery that kept running would show up in the input
  // count or the balance.
  world.StepSeconds(40);
  EXPECT_EQ(p.input->CargoCount(), 3) << "no input is taken while the made barrel waits";
  EXPECT_EQ(beforeBuy - hub.Soft(), price - CycleIncome("refinery"));
}

// The upgrade falls in the middle of a cycle. The first barrel is due at 10 s and the second at 10
// + 8 = 18 s after buying.
TEST_F(StationTest, AFasterSpeedShortensTheNextCycleNotTheRunningOne) {
  Field f = MakeField(10);
  Buy(f.well);
  world.StepSeconds(5);
  ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("well"));  // 10 s -> 8 s
  world.StepSeconds(5.05);
  EXPECT_EQ(f.yard->CargoCount(), 1) << "the running cycle kept its 10 s";
  // Now at 17.95 s. This is the check that tells the two rules apart: had the running cycle been
  // cut to 8 s, the second barrel would have come at 16 s.
  world.StepSeconds(7.9);
  EXPECT_EQ(f.yard->CargoCount(), 1);
  world.StepSeconds(0.2);
  EXPECT_EQ(f.yard->CargoCount(), 2) << "the next cycle took 8 s";
}

// Walks one building through its states: offered, refused for lack of money, then bought. The lot
// and the button's offer must go away together when the first stage appears.
TEST_F(StationTest, TheBuildButtonFollowsUnlockingAndBuyingChangesTheLook) {
  Plant p = MakePlant(6, 6);  // unlocks the refinery after its node started
  PurchaseAnchor* anchor = AnchorOf(p.refinery);
  EXPECT_TRUE(anchor->IsPurchaseEnabled()) << "the unlock trigger offers the building";
  EXPECT_EQ(anchor->Price(), Objects().GetStateFull("refinery").Data->IncomeUpgradeCost);
  EXPECT_TRUE(p.refinery->unbuiltVisual->IsActiveSelf());
  EXPECT_EQ(StagesShown(p.refinery), (std::vector<bool>{false, false, false}));

  // Too little money: nothing is bought and the offer stays.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency, -hub.Soft()));
  // The balance was brought to exactly zero above, so a price of any size is out of reach. The
  // refused press must leave the button usable for the purchase that follows.
  anchor->Press();
  EXPECT_FALSE(p.refinery->IsBuilt());
  EXPECT_TRUE(anchor->IsPurchaseEnabled());

  Buy(p.refinery);
  EXPECT_FALSE(anchor->IsPurchaseEnabled());
  EXPECT_FALSE(p.refinery->unbuiltVisual->IsActiveSelf());
  EXPECT_EQ(StagesShown(p.refinery), (std::vector<bool>{true, false, false}));
}

// Level 2 of three stages reads {false, false, true} when exclusive and {true, true, true} when
// cumulative. Going down to level 1 afterwards checks that a higher stage is switched off again.
TEST_F(StationTest, SpeedLevelsMoveTheVisualStageExclusiveOrCumulative) {
  for (bool useMult : {true, false}) {
    SCOPED_TRACE(useMult);
    auto owned = std::make_unique<Node>("Shop");
    auto* shop = Building<TestShop>(owned.get(), "shop", useMult);
    Root()->AdoptChild(std::move(owned));
    world.Step();
    // The purchase belongs to the id in the hub's model, not to the node. In the second round the
    // new node finds "shop" already owned and starts built, with no offer to press.
    if (!shop->IsBuilt()) Buy(shop);
    // "shop" has no visual stages in its table; its stages are driven by hand here.
    shop->visuals->SetVisualLevel(2);
    EXPECT_EQ(StagesShown(shop), useMult ? (std::vector<bool>{false, false, true})
                                         : (std::vector<bool>{true, true, true}));
    shop->visuals->SetVisualLevel(1);
    EXPECT_EQ(StagesShown(shop), useMult ? (std::vector<bool>{false, true, false})
                                         : (std::vector<bool>{true, true, false}));
  }
  // The well's table: speed level 2 reaches stage 1 (1.7 truncated).
  Field f = MakeField(10);
  Buy(f.well);
  // The new well is at speed level 1, so its look is that of level 2. The table gives 1.7 there,
  // which truncates to stage 1, and stage 0 stays dark because this well uses the exclusive list.
  EXPECT_EQ(StagesShown(f.well), (std::vector<bool>{false, true, false}))
      << "a built node shows the stage of its next speed level";
  ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("well"));
  EXPECT_EQ(f.well->visuals->VisualLevel(), 1);
}

// Each delivered barrel is one charge, and a charge is spent when a cycle starts, while the money
// comes when it ends. Two barrels therefore buy two 8 s cycles, after which the station idles
// again.
TEST_F(StationTest, ARefillStationSpendsOneChargePerCycleAndWaitsWhenEmpty) {
  auto owned = std::make_unique<Node>("Station");
  auto* station = Building<TestRefillStation>(owned.get(), "shop");
  Node* tankNode = owned->CreateChild("Tank");
  auto* tank = tankNode->AddComponent<TestGasTank>();
  tank->saveId = "well_yard";  // capacity 10
  // The inlet is where barrels fly to; the fuel itself is the tank's charge. That is why the inlet
  // can be empty while fuel remains.
  tank->ownStorage = StorageOn(tankNode, "Inlet", 6);
  station->tank = tank;
  Root()->AdoptChild(std::move(owned));
  world.Step();
  Buy(station);
  const BigInteger start = hub.Soft();
  const BigInteger cycle = CycleIncome("shop");  // 8 s
  world.StepSeconds(30);
  EXPECT_EQ(hub.Soft(), start) << "no fuel, no sales";

  RectangularStorage* bed = StorageOn(Root(), "Bed", 6);
  bed->Initialize();
  for (int i = 0; i < 2; ++i) bed->AddDefaultBarrel();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(tank->ownStorage->Add(bed->GetRemovableCargo()));
  // Both charges count as soon as the barrels are handed over, before they land: 0 + 2, less the
  // one the waiting station takes at once.
  EXPECT_EQ(tank->ChargeCurrent(), 1) << "one charge went into the cycle that started";
  world.StepSeconds(3);
  EXPECT_EQ(tank->ownStorage->CargoCount(), 0) << "delivered barrels vanish into the tank";
  // The cycle began at the delivery, so 3 + 5.1 = 8.1 s ends it. The second cycle takes the last
  // charge in the same moment, hence zero here although one more payment is still to come.
  world.StepSeconds(5.1);
  EXPECT_EQ(hub.Soft() - start, cycle);
  EXPECT_EQ(tank->ChargeCurrent(), 0);
  world.StepSeconds(8);
  EXPECT_EQ(hub.Soft() - start, cycle * 2);
  world.StepSeconds(30);
  EXPECT_EQ(hub.Soft() - start, cycle * 2) << "empty again: waiting";
  // The charge is kept in the storages model under the tank's save id, so the spending must be
  // visible there too.
  EXPECT_EQ(hub.storages->Model().GetCargoCount("well_yard"), 0);
}

TEST_F(StationTest, AFullGasTankStaysFullWhileItKeepsTakingBarrels) {
  // Set before the tank wakes, so that it loads as full. With a capacity of 10, the three barrels
  // below are surplus: they are accepted and vanish, and the charge neither exceeds 10 nor drops.
  hub.storages->SetCargoCount("well_yard", 10);
  Node* tankNode = Root()->CreateChild("Tank");
  auto owned = std::make_unique<Node>("Tank");
  auto* tank = owned->AddComponent<TestGasTank>();
  tank->saveId = "well_yard";
  tank->ownStorage = StorageOn(owned.get(), "Inlet", 6);
  Root()->AdoptChild(std::move(owned));
  (void)tankNode;
  world.Step();
  RectangularStorage* bed = StorageOn(Root(), "Bed", 6);
  bed->Initialize();
  for (int i = 0; i < 3; ++i) bed->AddDefaultBarrel();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tank->ownStorage->Add(bed->GetRemovableCargo()));
  world.StepSeconds(3);
  EXPECT_EQ(tank->ChargeCurrent(), 10);
  EXPECT_EQ(tank->ownStorage->CargoCount(), 0);
  EXPECT_EQ(bed->CargoCount(), 0);
}

// Nothing is paid in advance: 7.9 s brings no money and 8.1 s one payment. At 24.1 s the third 8 s
// cycle has just ended.
TEST_F(StationTest, AShopPaysAtTheEndOfEveryCycle) {
  auto owned = std::make_unique<Node>("Shop");
  auto* shop = Building<TestShop>(owned.get(), "shop");
  Root()->AdoptChild(std::move(owned));
  world.Step();
  Buy(shop);
  const BigInteger start = hub.Soft();
  world.StepSeconds(7.9);
  EXPECT_EQ(hub.Soft(), start);
  world.StepSeconds(0.2);
  EXPECT_EQ(hub.Soft() - start, CycleIncome("shop"));
  world.StepSeconds(16);
  EXPECT_EQ(hub.Soft() - start, CycleIncome("shop") * 3);
}

// Puts a building and a storage with unknown ids next to a valid shop. The bad pair must each give
// one error and stay idle without stopping the shop.
TEST_F(StationTest, ABuildingOrStorageTheContentDoesNotKnowIsNamedAndLeftOut) {
  std::vector<std::string> errors;
  // The callback holds a reference to the local `errors`, so it is removed by its id before the
  // test ends; a later log line would otherwise write into a dead vector.
  int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& line) {
    if (type == engine::LogType::Error) errors.push_back(line);
  });
  auto owned = std::make_unique<Node>("Ghost");
  auto* ghost = Building<TestShop>(owned.get(), "ghost_shop");
  auto* storage = StorageOn(owned.get(), "Yard", 6, "ghost_yard");
  Root()->AdoptChild(std::move(owned));
  auto other = std::make_unique<Node>("Shop");
  auto* shop = Building<TestShop>(other.get(), "shop");
  Root()->AdoptChild(std::move(other));
  world.Step();
  storage->Initialize();
  engine::Log::RemoveCallback(id);
  // ASSERT, because the lines below index both entries. The building's error comes first, then the
  // storage's.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Ghost\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("ghost_shop"), std::string::npos) << errors[0];
  // A nested node is named by its path from the top of the tree, so the message leads to the right
  // Yard when several share that name.
  EXPECT_NE(errors[1].find("\"Ghost/Yard\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("ghost_yard"), std::string::npos) << errors[1];
  EXPECT_TRUE(ghost->IsSkipped());
  EXPECT_FALSE(storage->CanAddCargo()) << "the unknown storage stays out of play";
  Buy(shop);  // the rest of the hub runs
  world.StepSeconds(8.1);
  EXPECT_GT(hub.Soft(), BigInteger(0));
}

// A barrel in flight already belongs to its new storage. The saved counts must follow that, with
// no barrel lost or doubled.
TEST(StationRestartTest, AFieldRestartedWithBarrelsInTheAirKeepsItsCountsAndProduces) {
  std::map<std::string, std::string> committed;
  int yardBefore = 0, bedBefore = 0;
  // Both runs build their scene through this one lambda, so the ids and links match and a
  // difference can only come from the saved data. The results leave through the reference
  // parameters.
  auto makeScene = [](TestWorld& world, RectangularStorage*& yard, RectangularStorage*& bed,
                      TestBarrelSpawner*& well) {
    hub_test::RegisterComponents();
    auto owned = std::make_unique<Node>("Field");
    auto* zone = owned->AddComponent<TestBarrelSpawnerZone>();
    // With a maximum of 0 the helper sets no limit of its own; the capacity comes from the
    // content's entry for "well_yard".
    yard = StorageOn(owned.get(), "Yard", 0, "well_yard");
    Node* wellNode = owned->CreateChild("Well");
    well = Building<TestBarrelSpawner>(wellNode, "well");
    well->preparationStorage = StorageOn(wellNode, "Prep", 1);
    zone->targetStorage = yard;
    zone->spawners.emplace_back(well);
    zone->spawnedCargo = hub_test::BARREL;
    bed = StorageOn(owned.get(), "Bed", 6, "truck");
    world.engine.ActiveScene().Root()->AdoptChild(std::move(owned));
    world.Step();
    bed->Initialize();
  };
  {
    // The block destroys the first world, content and hub before the second set is made, so the
    // restart sees nothing but what `committed` carries over.
    TestWorld world;
    economy_test::TestContent content;
    Hub hub(world);
    RectangularStorage *yard, *bed;
    TestBarrelSpawner* well;
    makeScene(world, yard, bed, well);
    hub.GiveMoney(1000);
    AnchorOf(well)->Press();
    world.StepSeconds(40.1);
    ASSERT_EQ(yard->CargoCount(), 4);
    // The yard goes from 4 to 1 and the bed from 0 to 3. Those are the counts expected after the
    // restart.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(bed->Add(yard->GetRemovableCargo()));
    bed->NotifySaveRequirement();
    // Carries the requested save into the model before the store is written. One frame is also too
    // short for the last throw to land, which the next line makes sure of.
    world.Step();
    ASSERT_TRUE(hub_test::Barrel(bed->Cargo()[2])->IsFlying());
    yardBefore = yard->CargoCount();
    bedBefore = bed->CargoCount();
    VARN::Varn::Core()->Save(true, false);
    committed = world.store.CommittedSnapshot();
  }
  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  Hub hub(world);
  RectangularStorage *yard, *bed;
  TestBarrelSpawner* well;
  makeScene(world, yard, bed, well);
  // Loaded counts are compared before time moves on, as the rebuilt well will soon add to the
  // yard.
  EXPECT_EQ(yard->CargoCount(), yardBefore);
  EXPECT_EQ(bed->CargoCount(), bedBefore);
  EXPECT_TRUE(well->IsBuilt());
  // One full cycle from the restart: the yard goes from 1 to 2, so the well is running and not
  // merely marked as built.
  world.StepSeconds(10.1);
  EXPECT_EQ(yard->CargoCount(), yardBefore + 1) << "production goes on after the restart";
}

}  // namespace

namespace {

// Sped-up play (--time-scale): the fixed steps, and with them every cycle, keep up with the
// scaled game time instead of being cut off at the per-frame bound.
TEST_F(StationTest, CyclesFollowTheTimeScale) {
  Field f = MakeField(10);
  Buy(f.well);
  const engine::BigInteger start = hub.Soft();
  // Each of the sixty frames now covers 40 / 60, or about 0.67 s, of game time, so many fixed
  // steps have to run within one frame.
  world.engine.SetTimeScale(40);
  world.Step(60);  // one second of frames: forty of game time, four 10 s cycles
  EXPECT_EQ(f.yard->CargoCount(), 4);
  EXPECT_EQ(hub.Soft() - start, CycleIncome("well") * 4);
  world.engine.SetTimeScale(1);
  // The same sixty frames are one second again. Together with the 9.05 s below that makes 10.05 s,
  // just enough for the fifth barrel.
  world.Step(60);
  EXPECT_EQ(f.yard->CargoCount(), 4) << "back at normal speed";
  world.StepSeconds(9.05);
  EXPECT_EQ(f.yard->CargoCount(), 5);
}

}  // namespace
