/*
 * Checks the barrel storages by themselves: how slots and capacity follow from the grid, how a
 * barrel changes hands and flies over, and how counts are saved and loaded. A hand-over takes the
 * top unit with GetRemovableCargo and passes it to the other storage's Add, which moves the count
 * at once while the barrel travels over the following frames. The save tests build their own
 * worlds, because they start from a prepared store or read back what an earlier world committed. A
 * storage has to be initialised before it accepts or gives up cargo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/hub/HubFixture.h"

namespace {

using FENK::Hub::Transit::CargoUnit;
using FENK::Hub::Transit::FlyingBarrel;
using FENK::Hub::Transit::RectangularStorage;
using FENK::Hub::Transit::Storage;
using hub_test::Barrel;
using hub_test::MakeStorage;

// The base fixture supplies the world. Departure times are staggered through a static batch, so
// the constructor resets it; a throw from an earlier test could otherwise shift the times measured
// here.
class StorageTest : public economy_test::EconomyTest {
 protected:
  StorageTest() { FlyingBarrel::ResetFlightBatch(); }
  engine::Node* Root() { return world.engine.ActiveScene().Root(); }
  // An initialised storage without a save id holding `count` fresh barrels.
  RectangularStorage* Filled(const std::string& name, glm::vec3 at, int count, int maximum = 0) {
    // A grid of 2 x 3. A maximum of 0 leaves one full layer, so at most six barrels fit unless a
    // larger maximum is passed. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    RectangularStorage* s = MakeStorage(Root(), name, at, 2, 3, "", maximum);
    s->Initialize();
    for (int i = 0; i < count; ++i) EXPECT_NE(s->AddDefaultBarrel(), nullptr);
    return s;
  }
  // Moves `count` units from the top of `from` to `to` in one go, as a truck loads.
  static void Hand(Storage* from, Storage* to, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(to->Add(from->GetRemovableCargo()));
  }
};

// The layers agree with maximum / 6 + 1 in whole numbers: 10 gives 2 and 7 gives 2, but 6 also
// gives 2, though one layer would hold it. The capacity is the maximum itself, or the six slots of
// one layer when the maximum is 0.
TEST_F(StorageTest, SlotsFillRowsThenLayersAndTheCapacityHolds) {
  struct Case {
    int maxCargo, capacity, layers;
  };
  for (Case c : {Case{10, 10, 2}, Case{6, 6, 2}, Case{0, 6, 1}, Case{7, 7, 2}}) {
    SCOPED_TRACE(c.maxCargo);
    RectangularStorage* s = MakeStorage(Root(), "Grid", {10, 0, 20}, 2, 3);
    // The limit is set before Initialize, and capacity and layers can already be read then.
    s->SetMaxCargo(c.maxCargo);
    EXPECT_EQ(s->Capacity(), c.capacity);
    EXPECT_EQ(s->layers, c.layers);
    s->Initialize();
    // Filling goes up to exactly the capacity, so the refusal below comes from the limit even
    // where the top layer still has free places, as with 7 of 12.
    for (int i = 0; i < c.capacity; ++i) ASSERT_NE(s->AddDefaultBarrel(), nullptr) << i;
    EXPECT_FALSE(s->CanAddCargo());
    EXPECT_EQ(s->AddDefaultBarrel(), nullptr) << "a full storage refuses the next barrel";
    EXPECT_EQ(s->CargoCount(), c.capacity);
  }
  // Unit 7 (slot 6) of a 2 x 3 grid starts the second layer at row 0, column 0.
  RectangularStorage* s = MakeStorage(Root(), "Grid", {10, 0, 20}, 2, 3);
  s->SetMaxCargo(10);
  s->Initialize();
  for (int i = 0; i < 7; ++i) s->AddDefaultBarrel();
  // Columns run along z, rows along x and layers along y, 0.5 apart. Slot 4 is row 1, column 1, so
  // it lies at 10 + 0.5 and 20 + 0.5; slot 6 is back over slot 0, at height 0.5.
  glm::vec3 expected[] = {{10, 0, 20},       {10, 0, 20.5f}, {10, 0, 21},   {10.5f, 0, 20},
                          {10.5f, 0, 20.5f}, {10.5f, 0, 21}, {10, 0.5f, 20}};
  for (int k = 0; k < 7; ++k) {
    // The cargo list is in slot order, so index k is both the k-th barrel added and the k-th
    // place.
    glm::vec3 at = s->Cargo()[k]->GetNode()->WorldPosition();
    EXPECT_NEAR(glm::distance(at, expected[k]), 0, 1e-4) << "slot " << k;
  }
}

// An uninitialised storage answers as an empty one that is also closed: no count, no room, nothing
// to take.
TEST_F(StorageTest, NothingIsHeldOrTakenBeforeInitialize) {
  RectangularStorage* s = MakeStorage(Root(), "Cold", {0, 0, 0}, 2, 2);
  EXPECT_EQ(s->CargoCount(), 0);
  EXPECT_FALSE(s->CanAddCargo());
  EXPECT_EQ(s->GetRemovableCargo(), nullptr);
  RectangularStorage* live = Filled("Live", {5, 0, 0}, 1);
  // GetRemovableCargo just points at the top unit and does not take it out. That is why a refused
  // Add needs no undoing and `live` still counts 1.
  CargoUnit* unit = live->GetRemovableCargo();
  EXPECT_FALSE(s->Add(unit));
  EXPECT_EQ(unit->AssignedStorage(), live) << "a refused unit stays where it was";
  EXPECT_EQ(live->CargoCount(), 1);
}

// Follows one barrel from A to B and back, checking who owns it at each moment. Counts must be
// right during the flight, not just after the landing.
TEST_F(StorageTest, AHandOverCountsAtOnceAndTheOldStorageHearsFirst) {
  RectangularStorage* a = Filled("A", {0, 0, 0}, 3);
  RectangularStorage* b = Filled("B", {8, 0, 0}, 0);
  std::vector<std::string> heard;
  // Both listeners write into one shared list, so the list records the order across the two
  // storages.
  struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    void On() { heard->push_back(name); }
  } la{&heard, "A"}, lb{&heard, "B"};
  a->OnStorageUpdated.Add(&la, &Listener::On);
  b->OnStorageUpdated.Add(&lb, &Listener::On);

  CargoUnit* top = a->GetRemovableCargo();
  ASSERT_TRUE(b->Add(top));
  // One entry each, the giver before the receiver. A listener on A thus hears of the loss before B
  // reports the gain.
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a->CargoCount(), 2);
  EXPECT_EQ(b->CargoCount(), 1) << "a barrel in the air already belongs to its new storage";
  EXPECT_TRUE(Barrel(top)->IsFlying());
  EXPECT_EQ(top->AssignedStorage(), b);
  // Assigning the same storage again succeeds but must not add the unit a second time, so the
  // count stays 1.
  EXPECT_TRUE(top->SetStorage(b)) << "the storage it already has";
  EXPECT_EQ(b->CargoCount(), 1);

  world.StepSeconds(3);
  EXPECT_FALSE(Barrel(top)->IsFlying());
  // On landing, the barrel is parented under B's cargo node and so moves along with it from then
  // on.
  EXPECT_EQ(top->GetNode()->Parent(), b->CargosHub());
  EXPECT_NEAR(glm::distance(top->GetNode()->WorldPosition(), glm::vec3(8, 0, 0)), 0, 1e-4);
  // Back again: the unit leaves from the top of the stack and lands in A's free slot.
  ASSERT_TRUE(a->Add(b->GetRemovableCargo()));
  world.StepSeconds(3);
  EXPECT_EQ(a->CargoCount(), 3);
  EXPECT_EQ(b->CargoCount(), 0);
  // A kept two barrels in slots 0 and 1, so the returning one takes index 2, the place it left.
  EXPECT_NEAR(glm::distance(top->GetNode()->WorldPosition(), a->SlotPosition(2)), 0, 1e-4);
  // The listeners are local objects registered by address, so they are taken off before they go
  // out of scope.
  a->OnStorageUpdated.RemoveOwner(&la);
  b->OnStorageUpdated.RemoveOwner(&lb);
}

// When each of six barrels handed over in one call leaves its slot, in game seconds after the
// hand-over.
std::vector<double> DepartureTimes(TestWorld& world, const std::vector<CargoUnit*>& units) {
  // Watches positions instead of asking the barrels, so what is measured is the movement itself.
  // Results are exact to about a frame.
  std::vector<glm::vec3> start;
  for (auto* u : units) start.push_back(u->GetNode()->WorldPosition());
  // -1 marks a barrel that has not moved yet; it is overwritten once, by the first frame that
  // finds the barrel off its start.
  std::vector<double> left(units.size(), -1);
  const double t0 = world.engine.Time().time;
  // Ninety frames are 1.5 s, well past the last of six departures at 0.5 s. A barrel that never
  // leaves keeps -1 and fails the caller's comparison.
  for (int frame = 0; frame < 90; ++frame) {
    world.Step();
    for (size_t i = 0; i < units.size(); ++i)
      if (left[i] < 0 && glm::distance(units[i]->GetNode()->WorldPosition(), start[i]) > 1e-4)
        left[i] = world.engine.Time().time - t0;
  }
  return left;
}

// Barrel i is due 0.1 * i seconds after the hand-over, so barrel 3 leaves at about 0.3 s. The
// tolerance of 0.034 is two frames of 1/60 s.
TEST_F(StorageTest, BarrelsHandedOverTogetherLeaveOneAfterAnother) {
  RectangularStorage* yard = Filled("Yard", {0, 0, 0}, 6);
  RectangularStorage* bed = Filled("Bed", {6, 0, 0}, 0);
  std::vector<CargoUnit*> units;
  for (int i = 0; i < 6; ++i) {
    units.push_back(yard->GetRemovableCargo());
    ASSERT_TRUE(bed->Add(units.back()));
  }
  std::vector<double> left = DepartureTimes(world, units);
  for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], 0.1 * i, 0.034) << "barrel " << i;

  // The same barrels thrown back are staggered again.
  world.StepSeconds(2);
  // By now all six have landed and the first batch is long over, so the delays must start from
  // zero again and not continue at 0.6 s.
  units.clear();
  for (int i = 0; i < 6; ++i) {
    units.push_back(bed->GetRemovableCargo());
    ASSERT_TRUE(yard->Add(units.back()));
  }
  left = DepartureTimes(world, units);
  for (size_t i = 0; i < left.size(); ++i)
    EXPECT_NEAR(left[i], 0.1 * i, 0.034) << "barrel " << i << " on the way back";
}

// Nine frames are 0.15 s, longer than the 0.1 s gap between two throws. The second barrel has no
// one left to wait for, so its start time is the present moment.
TEST_F(StorageTest, ABarrelQueuedAfterTheBatchWindowLeavesAtOnce) {
  RectangularStorage* yard = Filled("Yard", {0, 0, 0}, 2);
  RectangularStorage* bed = Filled("Bed", {6, 0, 0}, 0);
  CargoUnit* first = yard->GetRemovableCargo();
  ASSERT_TRUE(bed->Add(first));
  world.Step(9);  // 150 ms
  CargoUnit* late = yard->GetRemovableCargo();
  ASSERT_TRUE(bed->Add(late));
  EXPECT_NEAR(Barrel(late)->StartFlightTime(), world.engine.Time().time, 1e-9);
}

// With frames of a second, a flight can be over within a step or two and must not overshoot. In
// the last case start and slot coincide, and dividing by that zero distance would give NaN.
TEST_F(StorageTest, FlightsLandOnTheirSlotWhateverTheFrameLength) {
  struct Case {
    const char* name;
    float dt;
    glm::vec3 from;
  };
  for (Case c : {Case{"normal frames", 1.0f / 60, {0, 0, 0}},
                 Case{"frames of a second (a high time scale)", 1.0f, {0, 0, 0}},
                 Case{"already at its slot", 1.0f / 60, {20, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    RectangularStorage* yard = Filled("Yard", c.from, 1);
    RectangularStorage* bed = MakeStorage(Root(), "Bed", {20, 0, 0}, 2, 3);
    bed->Initialize();
    CargoUnit* unit = yard->GetRemovableCargo();
    ASSERT_TRUE(bed->Add(unit));
    // At 1/60 s this is about 3.3 s, time enough to land. The same number of steps is used for the
    // long frames, which then cover 200 s.
    world.Step(200, c.dt);
    EXPECT_FALSE(Barrel(unit)->IsFlying());
    glm::vec3 at = unit->GetNode()->WorldPosition();
    // Tested separately so that a NaN shows up by name rather than as a puzzling distance.
    EXPECT_FALSE(std::isnan(at.x));
    EXPECT_NEAR(glm::distance(at, glm::vec3(20, 0, 0)), 0, 1e-4);
  }
}

// The target moves during the flight, so aiming once at the start would miss. The barrel must end
// where the bed is on landing, not where it was when thrown.
TEST_F(StorageTest, AFlightFollowsAMovingStorageAndRisesOnItsWay) {
  RectangularStorage* yard = Filled("Yard", {0, 0, 0}, 1);
  RectangularStorage* bed = Filled("Bed", {10, 0, 0}, 0);
  CargoUnit* unit = yard->GetRemovableCargo();
  ASSERT_TRUE(bed->Add(unit));
  float highest = 0;
  // Stops at the landing, or after 200 frames if the barrel never arrives; the check after the
  // loop tells the two apart.
  for (int i = 0; i < 200 && Barrel(unit)->IsFlying(); ++i) {
    bed->GetNode()->localPosition.z += 0.05f;  // the truck drives off
    world.Step();
    highest = std::max(highest, unit->GetNode()->WorldPosition().y);
  }
  EXPECT_FALSE(Barrel(unit)->IsFlying());
  EXPECT_GT(highest, 1.0f) << "the barrel is thrown in an arc";
  // A lone barrel sits in slot 0, which lies at the cargo node itself, so that node's present
  // position is the landing point.
  EXPECT_NEAR(glm::distance(unit->GetNode()->WorldPosition(), bed->CargosHub()->WorldPosition()), 0,
              1e-4);
}

// Destroy takes effect at the end of the frame. Until then the barrel still counts, so code
// running in the same frame sees the old number.
TEST_F(StorageTest, ADestroyedBarrelLeavesItsStorageAtTheEndOfTheFrame) {
  RectangularStorage* s = Filled("S", {0, 0, 0}, 2);
  engine::Object::Destroy(s->GetRemovableCargo()->GetNode());
  EXPECT_EQ(s->CargoCount(), 2);
  world.Step();
  EXPECT_EQ(s->CargoCount(), 1);
  EXPECT_TRUE(s->CanAddCargo());
}

// The storages' counts go through the storages model into the committed store.
std::map<std::string, std::string> PlayAndSave(
    const std::function<void(TestWorld&, engine::Node*)>& play) {
  // There is no fixture here, so the batch is reset by hand. The snapshot is taken while the world
  // still exists, and the world is gone when the caller starts its own.
  TestWorld world;
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  FlyingBarrel::ResetFlightBatch();
  play(world, world.engine.ActiveScene().Root());
  VARN::Varn::Core()->Save(true, false);
  return world.store.CommittedSnapshot();
}

// Seven barrels are saved in the yard first, then three are thrown to the bed. The restart must
// show 4 and 3: the later save replaces the 7, and the three in the air count for the bed alone.
TEST(StorageSaveTest, CountsSurviveARestartEvenWithBarrelsInTheAir) {
  auto committed = PlayAndSave([](TestWorld& world, engine::Node* root) {
    RectangularStorage* yard = MakeStorage(root, "Yard", {0, 0, 0}, 2, 3, "well_yard");
    RectangularStorage* bed = MakeStorage(root, "Bed", {9, 0, 0}, 2, 3, "truck");
    yard->Initialize();
    bed->Initialize();
    for (int i = 0; i < 7; ++i) yard->AddDefaultBarrel();
    yard->NotifySaveRequirement();
    world.Step();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(bed->Add(yard->GetRemovableCargo()));
    // Both sides ask to be saved. With just one of them, the restart would lose the three barrels
    // or have them twice.
    yard->NotifySaveRequirement();
    bed->NotifySaveRequirement();
    world.Step();  // saved while the three are still in the air
    // Guards the purpose of the test: if the last barrel had already landed, the save would not
    // cover a flight. A failure here leaves the lambda, and the saving still goes on.
    ASSERT_TRUE(hub_test::Barrel(bed->Cargo()[2])->IsFlying());
  });
  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  engine::Node* root = world.engine.ActiveScene().Root();
  RectangularStorage* yard = MakeStorage(root, "Yard", {0, 0, 0}, 2, 3, "well_yard");
  RectangularStorage* bed = MakeStorage(root, "Bed", {9, 0, 0}, 2, 3, "truck");
  yard->Initialize();
  bed->Initialize();
  EXPECT_EQ(yard->CargoCount(), 4);
  EXPECT_EQ(bed->CargoCount(), 3);
  EXPECT_EQ(yard->Capacity(), 10) << "the database's capacity for the yard";
  // Loaded barrels stand in their slots at once; the flight itself is not resumed.
  for (CargoUnit* unit : bed->Cargo()) EXPECT_FALSE(hub_test::Barrel(unit)->IsFlying());
}

// Five requests in one frame must lead to one save, made with the count at the frame's end and not
// with 1 to 4 on the way.
TEST(StorageSaveTest, ManyChangesInOneFrameAreSavedOnceWithTheFinalCount) {
  TestWorld world;
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  std::vector<std::string> lines;
  int id = engine::Log::AddCallback([&](engine::LogType, const std::string& line) {
    // Lets through just the lines that begin with this text, so other storages and other messages
    // do not disturb the comparison.
    if (line.rfind("Saved well_yard", 0) == 0) lines.push_back(line);
  });
  RectangularStorage* yard =
      MakeStorage(world.engine.ActiveScene().Root(), "Yard", {0, 0, 0}, 2, 3, "well_yard");
  yard->Initialize();
  for (int i = 0; i < 5; ++i) {
    yard->AddDefaultBarrel();
    yard->NotifySaveRequirement();
  }
  // One frame does the saving; the further two would bring out a repeated save as an extra line.
  world.Step(3);
  engine::Log::RemoveCallback(id);
  EXPECT_EQ(lines, (std::vector<std::string>{"Saved well_yard with 5"}));
  EXPECT_EQ(hub.storages->Model().GetCargoCount("well_yard"), 5);
}

// The limits are 0 and the yard's capacity of 10: 25 is cut to 10 and -4 is raised to 0.
TEST(StorageSaveTest, ASavedCountOutsideTheCapacityIsClampedAndNamed) {
  struct Case {
    int saved, loaded;
  };
  for (Case c : {Case{25, 10}, Case{-4, 0}}) {
    SCOPED_TRACE(c.saved);
    std::string record =
        R"({"Storages": [{"Id": "well_yard", "CargoCount": )" + std::to_string(c.saved) + "}]}";
    // The record is put into the store before the world starts, so it is loaded the way a real
    // save would be.
    TestWorld world({{"storages", record}}, TestWorld::START_TICKS);
    economy_test::TestContent content;
    economy_test::Hub hub(world);
    std::vector<std::string> warnings;
    int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Warning) warnings.push_back(line);
    });
    RectangularStorage* yard =
        MakeStorage(world.engine.ActiveScene().Root(), "Yard", {0, 0, 0}, 2, 3, "well_yard");
    yard->Initialize();
    engine::Log::RemoveCallback(id);
    EXPECT_EQ(yard->CargoCount(), c.loaded);
    // Exactly one warning, and ASSERT because the next lines index it. It has to carry the number
    // as saved, such as 25, since the clamped count no longer shows it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("well_yard"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(c.saved)), std::string::npos) << warnings[0];
  }
}

}  // namespace
