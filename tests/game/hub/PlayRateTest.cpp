// Playing must pay: on the shipped map, a hub whose truck lines are kept upgraded earns while
// the game runs at least 80% of what the same hub pays per minute while the game is away. Each
// stage is a save as a player has it (PlayRateStages.inc, written by
// tools/economy/play_rate.py); the hub runs from empty storages and trucks at their start, and
// what it earns after a warm-up is compared with its offline rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "framework/core/root/GlobalSettings.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "support/TestWorld.h"

namespace {

struct Built {
  const char* id;
  int level;
  int speed;
};
struct Line {
  const char* id;
  int level;
};
struct Stage {
  const char* name;
  std::vector<Built> objects;
  std::vector<Line> lines;
};

std::map<std::string, std::string> SaveOf(const Stage& stage) {
  engine::Json objects = engine::Json::array(), units = engine::Json::array();
  for (const Built& b : stage.objects)
    objects.push_back({{"Id", b.id}, {"Level", b.level}, {"LevelSpeed", b.speed}});
  for (const Line& l : stage.lines)
    units.push_back({{"Id", l.id}, {"Level", l.level}, {"State", 0}});
  return {
      {"income_objects", engine::Json{{"Objects", objects},
                                      {"LastTimeInGame", TestWorld::START_TICKS},
                                      {"MaxTimeOfflineIncome", 120}}
                             .dump()},
      {"transport", engine::Json{{"TransportUnits", units}}.dump()},
  };
}

// Whole currency: the rates only need to be compared and read.
double Whole(const engine::BigInteger& fixed) {
  return std::stod(fixed.ToString()) / std::pow(10.0, VARN::GlobalSettings::ProjectAccuracy());
}

struct Rates {
  double playing = 0;  // per minute
  double offline = 0;
  double Ratio() const { return offline > 0 ? playing / offline : 0; }
};

// Plays `stage` at the game's own pace (1/60 s frames) for `warmup` + `window` seconds and
// measures what it earned over the window.
Rates Measure(const Stage& stage, double warmup, double window) {
  hub_test::RegisterComponents();
  FENK::Databases::Reset();
  Rates rates;
  {
    TestWorld world(SaveOf(stage), TestWorld::START_TICKS);
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step();
    world.StepSeconds(warmup);
    const double before = Whole(Game::Player->Model().SoftCurrency());
    world.StepSeconds(window);
    const double after = Whole(Game::Player->Model().SoftCurrency());
    rates.playing = (after - before) / (window / 60.0);
    rates.offline = Whole(Game::IncomeObjects->GeIncomeObjectsPerMinute(false));
  }
  FENK::Databases::Reset();
  return rates;
}

const std::vector<Stage>& Stages();

// The stage two minutes after `building` was bought (the names carry the time, which moves
// with the pacing).
const Stage& StageAfter(const std::string& building) {
  for (const Stage& s : Stages()) {
    std::string name = s.name;
    if (name.size() > building.size() && name.ends_with(": " + building)) return s;
  }
  ADD_FAILURE() << "no stage after " << building << "; run tools/economy/play_rate.py";
  return Stages().front();
}

// A few stages where each kind of building earns most: the first spawners, a refill station on
// its tank, the blending plant fed from the field, the lowest stage measured, the rig's pier
// with its lifters. Short windows keep it quick; the curve below plays every stage for longer.
TEST(PlayRate, AHubWithItsLinesKeptUpgradedEarnsInPlayWhatItEarnsAway) {
  for (const char* building :
       {"pump_jack", "roadside_pump", "blending_plant", "car_wash", "offshore_rig"}) {
    const Stage& stage = StageAfter(building);
    Rates r = Measure(stage, 60, 120);
    EXPECT_GE(r.Ratio(), 0.8) << stage.name << ": " << r.playing << " a minute in play, "
                              << r.offline << " away";
  }
}

// The curve of assets/Databases/README.md:
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter=PlayRate.DISABLED_Curve
TEST(PlayRate, DISABLED_Curve) {
  std::printf("| stage | playing / min | offline / min | ratio |\n|---|---|---|---|\n");
  for (const Stage& stage : Stages()) {
    Rates r = Measure(stage, 120, 600);
    std::printf("| %s | %.4g | %.4g | %.2f |\n", stage.name, r.playing, r.offline, r.Ratio());
  }
}

}  // namespace

#include "PlayRateStages.inc"
