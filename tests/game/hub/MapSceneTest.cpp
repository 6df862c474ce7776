// The shipped "Map" scene as the game loads it: every building and storage of the content is on
// it, nothing is refused, and a new game's first building produces into its yard.
#include <gtest/gtest.h>

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "game/hub/stations/IncomeObjectNode.h"
#include "game/hub/stations/PurchaseAnchor.h"
#include "game/hub/stations/TestGasTank.h"
#include "support/TestWorld.h"

namespace {

using FENK::Hub::IncomeObjectNode;
using FENK::Hub::Transit::Storage;
using FENK::Hub::Transit::Test::TestGasTank;

// The fixture listens to the log from before the scene loads and keeps the error lines that
// concern the map. One test turns those lines into failures and matches the ids in the scene
// against the content tables. The other buys the first building through its own purchase anchor,
// steps time and looks for the barrel in the yard. It does not look at the kept errors.
class MapSceneTest : public ::testing::Test {
 protected:
  MapSceneTest() {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    // Hooked up before LoadScene so that complaints raised during the load are caught. The
    // callback writes into this fixture, and errors is destroyed before world, so the destructor
    // has to remove it first.
    _log = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      // The map's own complaints: content it refuses, art it cannot draw, barrels it cannot make.
      bool mine = line.rfind("scene content:", 0) == 0 || line.rfind("MapArt", 0) == 0 ||
                  line.rfind("Storage ", 0) == 0 || line.find("barrel") != std::string::npos;
      // rfind with position 0 matches only at the start of a line, while "barrel" may stand
      // anywhere in it. Warnings are dropped even when their text matches.
      if (type == engine::LogType::Error && mine) errors.push_back(line);
    });
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step();
  }
  ~MapSceneTest() override {
    engine::Log::RemoveCallback(_log);
    FENK::Databases::Reset();
  }
  Storage* StorageWithId(const std::string& id) {
    for (Storage* s : world.engine.ActiveScene().FindComponents<Storage>(true))
      if (s->storageId == id) return s;
    return nullptr;
  }
  TestWorld world;
  std::vector<std::string> errors;

 private:
  int _log = 0;
};

TEST_F(MapSceneTest, EveryBuildingAndStorageOfTheContentIsOnTheMap) {
  for (const auto& e : errors) ADD_FAILURE() << e;
  const auto& db = FENK::Databases::Infrastructure();
  std::map<std::string, int> buildings;
  for (auto* node : world.engine.ActiveScene().FindComponents<IncomeObjectNode>(true)) {
    ++buildings[node->incomeObjectId];
    EXPECT_FALSE(node->IsSkipped()) << node->incomeObjectId;
  }
  for (const auto& object : db.GetIncomeObjects()) EXPECT_EQ(buildings[object.Id], 1) << object.Id;
  // Catches buildings whose id the content does not know. With content A and B and a map of A and
  // C, the loop above adds B with a count of 0, so the map holds three ids against two.
  EXPECT_EQ(buildings.size(), db.GetIncomeObjects().size());

  std::map<std::string, int> saveIds;
  for (Storage* s : world.engine.ActiveScene().FindComponents<Storage>(true))
    if (!s->storageId.empty()) ++saveIds[s->storageId];
  // Tanks are counted in the same map as storages, so an id used by one of each counts 2 and fails
  // below.
  for (TestGasTank* tank : world.engine.ActiveScene().FindComponents<TestGasTank>(true))
    ++saveIds[tank->saveId];
  // Checked in one direction only: an id in the scene that the content lacks does not fail here.
  for (const auto& storage : db.Storages) EXPECT_EQ(saveIds[storage.Id], 1) << storage.Id;
}

TEST_F(MapSceneTest, ANewGamesFirstWellFillsTheOnshoreYard) {
  IncomeObjectNode* well = nullptr;
  for (auto* node : world.engine.ActiveScene().FindComponents<IncomeObjectNode>(true))
    if (node->incomeObjectId == "oil_well") well = node;
  ASSERT_NE(well, nullptr);
  auto* anchor = well->purchaseButton->GetComponent<FENK::Hub::PurchaseAnchor>();
  ASSERT_TRUE(anchor->IsPurchaseEnabled()) << "the first building is offered in a new game";
  // The purchase takes effect within the call, as IsBuilt is asserted before another frame is
  // stepped.
  anchor->Press();
  ASSERT_TRUE(well->IsBuilt());
  Storage* yard = StorageWithId("yard_onshore");
  ASSERT_NE(yard, nullptr);
  // The 6.1 seconds must cover the first delivery but end before a second one, since exactly one
  // barrel is expected.
  world.StepSeconds(4.1 + 2.0);  // one cycle, and the barrel's flight
  EXPECT_EQ(yard->CargoCount(), 1);
  EXPECT_TRUE(Game::IncomeObjects->Model().IsBuilt("oil_well"));
}

}  // namespace
