// What the hub relies on from the economy: managed lines that grow only through their managers
// and tell their trucks, income only from built objects, storage counts that stay in range.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/log/Log.h"

namespace {

using economy_test::EconomyTest;
using engine::BigInteger;

// Drives the fixture's hub through its controllers and checks the results in the models, the soft
// balance, the trigger log and the warnings. Two helpers carry the shared work: one brings the
// managed tanker into service, the other collects the warnings logged during a single call. Tests
// clear the trigger log after their setup, so that only the action under test is judged.
class EconomyHubFaultsTest : public EconomyTest {
 protected:
  // The tanker opens with the well at level 3, hence three upgrades from level 0, each funded
  // beforehand.
  void HireTanker() {
    for (int i = 0; i < 3; ++i) {
      hub.GiveMoney(1'000'000);
      ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
    }
    ASSERT_TRUE(hub.transport->Model().IsHire("tanker"));
  }
  // The callback writes to a local vector, so it must be removed before this returns; it also
  // keeps warnings from outside the call out of the result.
  std::vector<std::string> Warnings(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Warning) lines.push_back(line);
    });
    run();
    engine::Log::RemoveCallback(id);
    return lines;
  }
};

TEST_F(EconomyHubFaultsTest, AManagerLevelUpTellsTheTrucksOfItsTransport) {
  HireTanker();
  triggers.Clear();
  hub.managers->AddCard("tanker_manager", 1);
  ASSERT_TRUE(hub.managers->Upgrade("tanker_manager"));
  const auto& e = triggers.entries;
  EXPECT_NE(std::find(e.begin(), e.end(), "TransportUpgraded:tanker"), e.end());
  // The manager's first level sets 5.9, which is cut to 5 and replaces the starting capacity of 3
  // instead of adding to it.
  EXPECT_EQ(hub.transport->Model().GetCapacity("tanker").first, 5)
      << "the capacity the trucks reload is the manager's";
}

TEST_F(EconomyHubFaultsTest, AManagedTransportIsNotSoldLevels) {
  HireTanker();
  const int32_t level = hub.transport->Model().GetStateLight("tanker").Level;
  // With ample money a refusal can't be put down to the price.
  hub.GiveMoney(1'000'000);
  const BigInteger balance = hub.Soft();
  triggers.Clear();
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(hub.transport->Upgrade("tanker"));
  EXPECT_EQ(hub.transport->Model().GetStateLight("tanker").Level, level);
  EXPECT_EQ(hub.Soft(), balance);
  EXPECT_TRUE(triggers.entries.empty());
  EXPECT_TRUE(hub.transport->Upgrade("truck")) << "simple lines are still sold";
}

TEST_F(EconomyHubFaultsTest, OnlyBuiltObjectsArePaidForACycle) {
  ASSERT_TRUE(hub.incomeObjects->Model().IsUnlocked("shop"));
  const BigInteger before = hub.Soft();
  EXPECT_EQ(hub.incomeObjects->EnrollIncomeObject("shop"), BigInteger(0));
  EXPECT_EQ(hub.Soft(), before);
  hub.GiveMoney(1000);
  ASSERT_TRUE(hub.incomeObjects->Upgrade("shop"));
  // Read again after the purchase, because the upgrade itself changes the balance.
  const BigInteger built = hub.Soft();
  EXPECT_GT(hub.incomeObjects->EnrollIncomeObject("shop"), BigInteger(0));
  EXPECT_GT(hub.Soft(), built);
}

TEST_F(EconomyHubFaultsTest, StorageCountsStayBetweenZeroAndTheCapacity) {
  struct Case {
    int32_t set, kept;
    bool warned;
  };
  // The cases run in order on one count. -3 leaves the 4 before it untouched, while 11 ends at the
  // capacity of 10.
  for (Case c : {Case{4, 4, false}, Case{-3, 4, true}, Case{10, 10, false}, Case{11, 10, true},
                 Case{0, 0, false}}) {
    SCOPED_TRACE(c.set);
    auto warnings = Warnings([&] { hub.storages->SetCargoCount("well_yard", c.set); });
    EXPECT_EQ(hub.storages->Model().GetCargoCount("well_yard"), c.kept);
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_NE(warnings[0].find("well_yard"), std::string::npos) << warnings[0];
    }
  }
  // A hired truck bed is held to its transport's capacity; an unknown id only to zero.
  HireTanker();
  // With no manager hired the tanker holds its starting 3.
  hub.storages->SetCargoCount("tanker", 50);
  EXPECT_EQ(hub.storages->Model().GetCargoCount("tanker"), 3);
  hub.storages->SetCargoCount("somewhere", 50);
  EXPECT_EQ(hub.storages->Model().GetCargoCount("somewhere"), 50);
}

}  // namespace
