/*
 * Checks the transport economy at two depths: the live controller inside the economy hub, and
 * TransportCalculator working straight from the parsed infrastructure table. The hub tests buy or
 * grant something through one controller, then read the outcome back through the const transport
 * interface, the soft balance and the recorded trigger entries. Those entries pile up, so a test
 * clears them just before the action whose events it compares. Purchases carry over within a test,
 * so the steps inside one depend on their order.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/transport/TransportCalculator.h"

namespace {

using economy_test::EconomyTest;
using engine::BigInteger;
using FENK::TransportCalculator;
using FENK::TransportUnitState;

// Expected prices go through the project's own power function, so they round as it does. The
// factor stays a float until the call because 1.3f widened to double is about 1.29999995, not 1.3,
// and a large price could show the difference.
BigInteger Pow(int64_t base, float factor, int32_t exponent) {
  return FENK::BigIntegerExtension::PowWithProjectAccuracy(base, static_cast<double>(factor),
                                                           exponent, 2);
}

class TransportTest : public EconomyTest {
 protected:
  const FENK::ITransport& Model() { return hub.transport->Model(); }
  // Pays in a million before each level, so that money is not what stops the well. A failed ASSERT
  // in here leaves only this helper; the calling test goes on, and its own checks have to notice
  // the missing level.
  void BuyWellLevels(int count) {
    for (int i = 0; i < count; ++i) {
      hub.GiveMoney(1'000'000);
      ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
    }
  }
};

TEST_F(TransportTest, ANewGameUnlocksTheOpenTransportsUnhired) {
  const FENK::TransportUnit truck = Model().GetStateLight("truck");
  EXPECT_TRUE(Model().IsUnlock("truck"));
  EXPECT_FALSE(Model().IsHire("truck"));
  EXPECT_EQ(truck.Level, 0);
  EXPECT_EQ(truck.State, TransportUnitState::Work);
  // An id that does not exist reads just like a locked transport: level 0 and Undefined, with no
  // failure.
  for (const char* id : {"van", "tanker", "nowhere"}) {
    const FENK::TransportUnit locked = Model().GetStateLight(id);
    EXPECT_FALSE(Model().IsUnlock(id)) << id;
    EXPECT_EQ(locked.Level, 0);
    EXPECT_EQ(locked.State, TransportUnitState::Undefined);
  }
  // The full state of an unknown id comes back without Data, so Data has to be tested before it is
  // dereferenced when the id may be wrong.
  EXPECT_FALSE(Model().GetStateFull("nowhere").Data.has_value());
  // Only the unlocked truck is written, although it was never bought; the locked van and tanker
  // leave no entry in the save.
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("transport"),
            R"({"TransportUnits":[{"Id":"truck","Level":0,"State":0}]})");
}

TEST_F(TransportTest, TheFirstPurchaseHiresAndLaterLevelsOpenOtherTransports) {
  // At level 0 the price shown is already that of level 1, hence exponent 1.
  EXPECT_EQ(Model().GetStateFull("truck").Data->UpgradeCost, Pow(20, 1.3f, 1));
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  EXPECT_EQ(hub.Soft(), BigInteger(10000) - Pow(20, 1.3f, 1));
  EXPECT_TRUE(Model().IsHire("truck"));
  // The whole list is compared, so the order counts: the balance changes first, then the upgrade
  // is announced.
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"Soft:", "TransportUpgraded:truck"}));

  triggers.Clear();
  // Level 2 of the truck is what opens the van, and the unlock is announced after the upgrade that
  // caused it.
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  EXPECT_EQ(triggers.entries,
            (std::vector<std::string>{"Soft:", "TransportUpgraded:truck", "TransportUnlocked:van"}))
      << "a simple transport is unlocked, not hired";
  EXPECT_EQ(Model().GetStateLight("van").Level, 0);
}

TEST_F(TransportTest, AnUnaffordableLevelChangesNothing) {
  // Adds price - 1 - balance, which leaves exactly price - 1 whatever the balance was: one coin
  // too few for level 1.
  ASSERT_TRUE(
      hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency, Pow(20, 1.3f, 1) - 1 - hub.Soft()));
  // Cleared after the balance change, so that an entry found below can only come from the refused
  // upgrades.
  triggers.Clear();
  EXPECT_FALSE(hub.transport->Upgrade("truck"));
  EXPECT_FALSE(hub.transport->Upgrade("nowhere"));
  EXPECT_EQ(Model().GetStateLight("truck").Level, 0);
  EXPECT_TRUE(triggers.entries.empty());
}

TEST_F(TransportTest, AManagedTransportIsHiredWhenItUnlocksAndGrowsByItsManager) {
  // Three well levels meet the tanker's condition; two are not enough.
  BuyWellLevels(3);
  ASSERT_TRUE(Model().IsHire("tanker"));
  struct Case {
    int32_t managerLevel;
    int32_t current, max;
    float speed;
  };
  // Level 1 drives at 4 + 1; the manager's rows grant 5.9 (truncated) then 8 barrels and
  // speed factors 1.5, then 1.2, applied one after the other.
  const Case cases[] = {{0, 3, 8, 5.0f}, {1, 5, 8, 5.0f * 1.5f}, {2, 8, 8, 5.0f * 1.5f * 1.2f}};
  // The rows must stay in order of manager level: each pass upgrades the same manager once more,
  // on top of the passes before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.managerLevel);
    if (c.managerLevel > 0) {
      hub.managers->AddCard("tanker_manager", c.managerLevel);
      ASSERT_TRUE(hub.managers->Upgrade("tanker_manager"));
    }
    const FENK::TransportUnit unit = Model().GetStateFull("tanker");
    EXPECT_EQ(unit.Data->Type, FENK::TransportType::Manage);
    EXPECT_EQ(unit.Data->CurrentCapacity, c.current);
    EXPECT_EQ(unit.Data->MaxCapacity, c.max);
    // Exact float comparison holds only while the factors are applied in the order the table
    // writes them: 5 x 1.5 = 7.5, then x 1.2 = 9.
    EXPECT_EQ(unit.Data->Speed, c.speed);
    // A managed transport has no price of its own; it grows through its manager.
    EXPECT_EQ(unit.Data->UpgradeCost, BigInteger(0));
    EXPECT_EQ(Model().GetCapacity("tanker"), std::make_pair(c.current, c.max));
  }
}

TEST_F(TransportTest, TransportsOpenAlsoWhenAnotherModelsLevelMeetsTheirCondition) {
  triggers.Clear();
  BuyWellLevels(2);
  EXPECT_FALSE(Model().IsUnlock("tanker"));
  BuyWellLevels(1);
  EXPECT_TRUE(Model().IsUnlock("tanker")) << "re-checked on IncomeObjectUpgraded";
}

TEST_F(TransportTest, HandlersLeaveTheBusWithTheirController) {
  const size_t before = VARN::Triggers::HandlerCount(VARN::TriggerGroup::Model);
  VARN::VARNBehaviour::Destroy(hub.transport);
  // Destroy alone does not finish the removal; the step carries it out, and the counts are
  // compared only after that.
  world.Step();
  // Exactly one handler less: the controller holds a single one in the Model group.
  EXPECT_EQ(VARN::Triggers::HandlerCount(VARN::TriggerGroup::Model), before - 1);
  EXPECT_EQ(Game::Transport, nullptr);
  BuyWellLevels(3);  // would reach a freed controller if its handler had stayed
}

// A simple transport by level: speed from level 3 on, capacity from the last row at or below
// max(1, level) that carries one, price from the row at level + 1.
TEST(TransportCalculatorTest, SimpleTransportsFollowTheirTable) {
  const auto db = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  struct Case {
    int32_t level;
    float speed;
    int32_t current;
    BigInteger cost;
  };
  // Speed is 3 + 0.5 x (level - 1) from level 3 on, so level 9 gives 7.0, while lower levels stay
  // at 3.5. Level 4 already costs 200-based money because its price is that of level 5, yet it
  // still carries 2; the capacity of 4 comes with level 5 itself.
  const Case cases[] = {
      {0, 3.5f, 2, Pow(20, 1.3f, 1)},   {1, 3.5f, 2, Pow(20, 1.3f, 2)},
      {2, 3.5f, 2, Pow(20, 1.3f, 3)},   {3, 4.0f, 2, Pow(20, 1.3f, 4)},
      {4, 4.5f, 2, Pow(200, 1.3f, 5)},  {5, 5.0f, 4, Pow(200, 1.3f, 6)},
      {9, 7.0f, 4, Pow(900, 1.4f, 10)}, {10, 7.5f, 6, Pow(900, 1.4f, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto data = TransportCalculator::FullById(*db, "truck", c.level, 0, 2);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Speed, c.speed);
    EXPECT_EQ(data->CurrentCapacity, c.current);
    EXPECT_EQ(data->MaxCapacity, 6);
    EXPECT_EQ(data->UpgradeCost, c.cost);
  }
  EXPECT_FALSE(TransportCalculator::FullById(*db, "nowhere", 1, 0, 2).has_value());
}

// The test line reaches the top speed at level 195 (3 + 0.5 x 194) with its fullest bed since
// level 10: that level is the last one worth buying.
TEST(TransportTopSpeedTest, TheLastUsefulLevelIsTheLastOneSoldAndEveryHigherOneDrivesAtTheTop) {
  // The save starts one level short of the top, at 3 + 0.5 x 193 = 99.5, so a single purchase
  // reaches 100.
  engine::Json units = engine::Json::array();
  units.push_back({{"Id", "truck"}, {"Level", 194}, {"State", 0}});
  TestWorld world({{"transport", engine::Json{{"TransportUnits", units}}.dump()}},
                  TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  world.Step();
  const FENK::ITransport& model = hub.transport->Model();
  FENK::TransportUnit before = model.GetStateFull("truck");
  EXPECT_FALSE(before.Data->IsMaxSpeed);
  EXPECT_LT(before.Data->Speed, TransportCalculator::MAX_SPEED);
  // Twice the price leaves at least one price over after the purchase, so the refused upgrade
  // below has a balance it could wrongly touch.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency,
                                          before.Data->UpgradeCost * BigInteger(2)));
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  FENK::TransportUnit top = model.GetStateFull("truck");
  EXPECT_EQ(top.Data->Speed, TransportCalculator::MAX_SPEED);
  EXPECT_TRUE(top.Data->IsMaxSpeed);
  EXPECT_TRUE(top.Data->IsMaxLevel);
  const BigInteger left = hub.Soft();
  EXPECT_FALSE(hub.transport->Upgrade("truck")) << "a level that buys nothing is not sold";
  EXPECT_EQ(hub.Soft(), left);
  EXPECT_EQ(model.GetStateLight("truck").Level, 195);

  const auto db = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  // Without the cap, level 1000 would drive at 3 + 0.5 x 999 = 502.5.
  for (int32_t level : {195, 1000, FENK::EconomyLimits::MAX_LEVEL}) {
    const auto data = TransportCalculator::FullById(*db, "truck", level, 0, 2);
    EXPECT_EQ(data->Speed, TransportCalculator::MAX_SPEED) << level;
    EXPECT_TRUE(data->IsMaxLevel) << level;
  }
  // A managed line at the top through its manager is capped the same way.
  const auto managed = TransportCalculator::FullById(*db, "tanker", 1, 2, 2);
  EXPECT_LE(managed->Speed, TransportCalculator::MAX_SPEED);
}

}  // namespace
