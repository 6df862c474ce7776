/*
 * Builds a save with each listed building and truck line owned, loads the shipped map from it and
 * plays four simulated minutes. Trucks are first counted per line, then their beds are sampled
 * once a second to see whether cargo keeps coming in. Meanwhile a log listener gathers warnings
 * and errors about refused content, unreachable places and navigation, and reports them as
 * failures when the test ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/hub/HubFixture.h"
#include "game/hub/storages/Storage.h"
#include "game/hub/trucks/Transporter.h"

namespace {

using FENK::Hub::Transit::Transporter;

// These ids go into the save and are matched against the incomeObjectId of the trucks in the
// scene. A line added to the map has to be added here too, or the count of lines no longer agrees.
const char* const LINES[] = {"tanker_truck", "crude_hauler", "fuel_tanker",
                             "night_convoy", "rail_tanker",  "sky_lifter"};
const char* const OBJECTS[] = {"oil_well",    "pump_jack",    "crude_refinery", "roadside_pump",
                               "snack_kiosk", "gas_field",    "blending_plant", "highway_station",
                               "car_wash",    "offshore_rig", "cracking_tower", "truck_stop",
                               "diner",       "supermarket"};

// A hub with every building built and every line hired, as a late game's save holds it.
std::map<std::string, std::string> EverythingBuilt() {
  // The arrays are made explicitly, so each stays a JSON array whatever is pushed into it.
  engine::Json objects = engine::Json::array(), units = engine::Json::array();
  for (const char* id : OBJECTS) objects.push_back({{"Id", id}, {"Level", 10}, {"LevelSpeed", 10}});
  for (const char* id : LINES) units.push_back({{"Id", id}, {"Level", 10}, {"State", 0}});
  return {
      {"income_objects", engine::Json{{"Objects", objects},
                                      {"LastTimeInGame", TestWorld::START_TICKS},
                                      {"MaxTimeOfflineIncome", 120}}
                             .dump()},
      {"transport", engine::Json{{"TransportUnits", units}}.dump()},
  };
}

TEST(MapTrucksTest, EveryLineOfTheShippedMapReachesItsStoragesAndKeepsBarrelsMoving) {
  hub_test::RegisterComponents();
  // Declared outside the block that holds the world, so it outlives it and also hears what is
  // logged during teardown. Its destructor reports the lines even when an ASSERT leaves the test
  // early.
  struct Problems {
    Problems() {
      id = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
        bool hub = line.find("scene content") != std::string::npos ||
                   line.find("cannot reach") != std::string::npos ||
                   line.find("Navigation") != std::string::npos;
        if (type != engine::LogType::Info && hub) lines.push_back(line);
      });
    }
    // Nothing unreachable, no hub content refused, the mesh built.
    ~Problems() {
      engine::Log::RemoveCallback(id);
      for (auto& line : lines) ADD_FAILURE() << line;
    }
    std::vector<std::string> lines;
    int id = 0;
  } problems;
  {
    // The save's LastTimeInGame equals the starting clock, so no time away lies between them.
    TestWorld world(EverythingBuilt(), TestWorld::START_TICKS);
    ASSERT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step();
    auto trucks = world.engine.ActiveScene().FindComponents<Transporter>();
    std::map<std::string, int> perLine;
    for (auto* t : trucks) ++perLine[t->incomeObjectId];
    for (const char* line : LINES) EXPECT_GE(perLine[line], 1) << line << " has no truck";
    // A line without a truck was added with a count of 0 by the loop above, so this check finds
    // trucks whose id is not in LINES.
    EXPECT_EQ(perLine.size(), std::size(LINES));
    // Four minutes of play: every truck fills its bed again and again.
    std::map<std::string, int> loads;
    std::map<std::string, int> before;
    // Keyed by node name, so two trucks sharing a name would share one count.
    for (auto* t : trucks) before[t->GetNode()->Name()] = t->Bed()->CargoCount();
    for (int second = 0; second < 240; ++second) {
      world.StepSeconds(1);
      for (auto* t : trucks) {
        const std::string& name = t->GetNode()->Name();
        int now = t->Bed()->CargoCount();
        // Counts seconds in which the bed gained cargo, not trips. Samples of 0, 1, 1, 2, 0, 1
        // give three loads, and several barrels arriving within one second count once.
        if (now > before[name]) ++loads[name];
        before[name] = now;
      }
    }
    for (auto* t : trucks)
      EXPECT_GT(loads[t->GetNode()->Name()], 1) << t->GetNode()->Name() << " hardly ever loaded";
  }
}

}  // namespace
