/*
 * Checks how much cargo each storage id can hold and what is saved for it. States are read as a
 * pair of count and capacity, after buying a transport or setting counts through the storages
 * controller. The fixture collects logged warnings, so the tests can also tell a silent result
 * from one that fell back to a default or was clamped.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "EconomyFixture.h"
#include "engine/log/Log.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/storages/StoragesModel.h"

namespace {

using economy_test::EconomyTest;

class StoragesTest : public EconomyTest {
 protected:
  // Registered after the base fixture is built, so warnings from the hub's own setup are not
  // counted.
  StoragesTest() {
    _callback = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      std::lock_guard lock(_mutex);
      if (type == engine::LogType::Warning) warnings.push_back(line);
    });
  }
  // The callback captures this, so it has to be removed before the members it writes to are
  // destroyed.
  ~StoragesTest() override { engine::Log::RemoveCallback(_callback); }
  std::vector<std::string> warnings;

 private:
  std::mutex _mutex;
  int _callback = 0;
};

// Three sources in turn: 10 for the yard from the database, 2 for the truck once it is hired, and
// the default of 6 for the van, which neither of them covers.
TEST_F(StoragesTest, CapacityComesFromTheDatabaseThenAHiredTransportThenTheDefault) {
  hub.GiveMoney(1000);
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  EXPECT_EQ(hub.storages->GetState("well_yard"), std::make_pair(0, 10)) << "never saved";
  EXPECT_EQ(hub.storages->GetState("truck"), std::make_pair(0, 2)) << "the truck's bed";
  EXPECT_TRUE(warnings.empty());

  const bool logEnabled = VARN::Varn::Core()->Config().LogEnabled();
  EXPECT_EQ(hub.storages->GetState("van"), std::make_pair(0, 6)) << "van not unlocked";
  // The warning is expected only when logging is on; the default capacity applies either way.
  if (logEnabled) {
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Not found object van. Capacity set default"), std::string::npos);
  }
}

TEST_F(StoragesTest, CountsAreSetPerIdAndSavedAsGiven) {
  hub.storages->SetCargoCount("well_yard", 4);
  hub.storages->SetCargoCount("well_yard", 25);
  hub.storages->SetCargoCount("pump_in", 1);
  EXPECT_EQ(hub.storages->GetState("well_yard"), std::make_pair(10, 10))
      << "a count above the capacity is kept at the capacity";
  EXPECT_EQ(hub.storages->Model().GetCargoCount("nowhere"), 0);
  // The save holds the clamped 10 and not the 25 that was passed, with one entry per id in the
  // order the ids were first set.
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("storages"),
            R"({"Storages":[{"Id":"well_yard","CargoCount":10},{"Id":"pump_in","CargoCount":1}]})");
}

// A line's further trucks save their beds as the line's id + "#" + a number: they take the
// line's capacity and clamp like the first bed; anything else that looks similar is unknown.
TEST_F(StoragesTest, AFurtherTrucksBedTakesItsLinesCapacityByName) {
  hub.GiveMoney(1000);
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  struct Case {
    const char* id;
    const char* line;
  };
  // The part after "#" must be a number and the part before it a known transport line. So
  // "truck#2a" fails on its ending and "lorry#2" on its line, and both give an empty name.
  for (Case c : {Case{"truck", "truck"}, Case{"truck#2", "truck"}, Case{"truck#12", "truck"},
                 Case{"truck#", ""}, Case{"truck#2a", ""}, Case{"#2", ""}, Case{"lorry#2", ""},
                 Case{"well_yard", ""}}) {
    EXPECT_EQ(FENK::StoragesModel::BedLine(c.id), c.line) << c.id;
  }
  EXPECT_EQ(hub.storages->GetState("truck#2"), std::make_pair(0, 2));
  // 9 is cut to the line's capacity of 2, which logs the one warning counted below; reading the
  // unsaved bed before it logged none.
  hub.storages->SetCargoCount("truck#2", 9);
  EXPECT_EQ(hub.storages->GetState("truck#2"), std::make_pair(2, 2))
      << "a saved bed never holds more than its line carries";
  EXPECT_EQ(warnings.size(), 1u) << "the clamp is logged with the id";
}

}  // namespace
