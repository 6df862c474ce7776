/*
 * Checks the income objects from two sides: purchases made through the hub, then read back from
 * the model, the balance and the recorded triggers; and the calculator called directly with chosen
 * levels. Expected prices and incomes are mostly recomputed with the full-width power, in
 * hundredths, so a base of 5 reads as 500. A purchase moves the balance, the object's level and
 * possibly what is unlocked, and the tests compare the trigger list exactly, order included. Setup
 * leaves triggers of its own, so a test clears the list just before the step it measures.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EconomyFixture.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/income/IncomeObjectCalculator.h"

namespace {

using economy_test::EconomyTest;
using engine::BigInteger;
using FENK::BigIntegerExtension;
using FENK::IncomeObjectCalculator;
using FENK::ObjectStateData;

// The full-width reference for one price or income at a level, at the project's accuracy 2.
BigInteger Pow(int64_t base, float factor, int32_t exponent) {
  // The float is widened before the power is taken, so its single-precision error is part of the
  // expected value: 10 × 1.15f gives 1149 hundredths, not 1150. Passing a double literal such as
  // 1.15 straight to the reference could give a different last digit.
  return BigIntegerExtension::PowWithProjectAccuracy(base, static_cast<double>(factor), exponent,
                                                     2);
}

class IncomeObjectsTest : public EconomyTest {
 protected:
  FENK::IncomeObjectsModel& Model() { return hub.incomeObjects->MutableModel(); }
  // Buys income levels of `id` with money granted for them.
  void BuyLevels(const std::string& id, int count) {
    // Money is granted before each purchase, not once up front, so every level bought leaves two
    // "Soft:" triggers: one for the grant and one for the payment.
    for (int i = 0; i < count; ++i) {
      hub.GiveMoney(1'000'000);
      // A failed ASSERT in a helper returns from the helper only; the calling test runs on with
      // fewer levels than it asked for.
      ASSERT_TRUE(hub.incomeObjects->Upgrade(id)) << id;
    }
  }
};

TEST_F(IncomeObjectsTest, ANewGameUnlocksExactlyTheOpenObjectsUnbuiltAndSilently) {
  // The opening states exist only in memory at this point; the key appears with the first save
  // below.
  EXPECT_EQ(world.store.HasKey("income_objects"), false);
  for (const char* id : {"well", "shop"}) {
    const FENK::ObjectState state = hub.incomeObjects->Model().GetStateLight(id);
    EXPECT_TRUE(hub.incomeObjects->Model().IsUnlocked(id)) << id;
    EXPECT_FALSE(hub.incomeObjects->Model().IsBuilt(id)) << id;
    EXPECT_EQ(state.Level, 0);
    // Speed levels count from 1 while income levels count from 0. A speed level of 0 is what an
    // unknown id reports.
    EXPECT_EQ(state.LevelSpeed, 1);
  }
  for (const char* id : {"pump", "refinery", "kiosk"})
    EXPECT_FALSE(hub.incomeObjects->Model().IsUnlocked(id)) << id;
  EXPECT_TRUE(triggers.entries.empty());
  VARN::Varn::Core()->Save(true, false);
  // The whole text is compared, so renaming, reordering or adding a saved field fails here. Locked
  // objects have no entry at all, which is why only the well and the shop are listed.
  EXPECT_EQ(world.store.CommittedSnapshot().at("income_objects"),
            R"({"Objects":[{"Id":"well","Level":0,"LevelSpeed":1},{"Id":"shop","Level":0,)"
            R"("LevelSpeed":1}],"LastTimeInGame":)" +
                std::to_string(world.clock.NowTicks()) +
                R"(,"MaxTimeOfflineIncome":120,"DoubleIncomeEndsAt":0})")
      << "derived data is never saved; the stamp is the moment of the save";
}

TEST_F(IncomeObjectsTest, BuildingCostsTheLevelZeroPriceAndUnlocksWhatTheLevelOpens) {
  // The price of the next level uses the level being bought as exponent: from level 0 that is 10 ×
  // 1.15^1, and 11.4999997 is cut to 1149 hundredths.
  const BigInteger buildPrice = Pow(10, 1.15f, 1);
  EXPECT_EQ(buildPrice, BigInteger(1149)) << "1.15 acts as 1.14999997615814";
  EXPECT_EQ(Model().GetStateFull("well").Data->IncomeUpgradeCost, buildPrice);

  ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
  EXPECT_EQ(hub.Soft(), BigInteger(10000) - buildPrice);
  EXPECT_TRUE(Model().IsBuilt("well"));
  // The payment is announced before the upgrade it paid for. Level 1 of the well opens nothing;
  // the pump follows at level 2, after the upgrade's own trigger.
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"Soft:", "ObjectUpgraded:well"}));

  triggers.Clear();
  ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
  EXPECT_EQ(triggers.entries,
            (std::vector<std::string>{"Soft:", "ObjectUpgraded:well", "ObjectUnlocked:pump"}));
  const FENK::ObjectState pump = Model().GetStateLight("pump");
  EXPECT_EQ(pump.Level, 0);
  EXPECT_EQ(pump.LevelSpeed, 1);
}

TEST_F(IncomeObjectsTest, APurchaseOneUnitShortChangesNothing) {
  const BigInteger price = Model().GetStateFull("shop").Data->IncomeUpgradeCost;
  // The amount is a change, not a new balance: adding price - 1 - balance leaves exactly price -
  // 1, whichever side of the price the balance started on.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency, price - 1 - hub.Soft()));
  triggers.Clear();
  EXPECT_FALSE(hub.incomeObjects->Upgrade("shop"));
  EXPECT_EQ(hub.Soft(), price - 1);
  EXPECT_EQ(Model().GetStateLight("shop").Level, 0);
  EXPECT_TRUE(triggers.entries.empty());
}

TEST_F(IncomeObjectsTest, OnlyIncomeLevelsOpenIncomeObjects) {
  hub.GiveMoney(1000);
  ASSERT_TRUE(hub.transport->Upgrade("truck"));
  // An income level is bought after the transport one, so the kiosk stays locked even when an
  // income upgrade follows with the truck already raised.
  BuyLevels("shop", 1);
  EXPECT_FALSE(Model().IsUnlocked("kiosk")) << "its condition is a transport level";
}

TEST_F(IncomeObjectsTest, AManagedTransportOpenedByAnUpgradeIsAnnouncedRightAfterIt) {
  BuyLevels("well", 2);
  triggers.Clear();
  BuyLevels("well", 1);
  // The first "Soft:" is the grant from BuyLevels, the second the payment. The pump is missing
  // because level 2 had already opened it before the list was cleared.
  EXPECT_EQ(triggers.entries,
            (std::vector<std::string>{"Soft:", "Soft:", "ObjectUpgraded:well",
                                      "TransportUnlocked:tanker", "TransportUpgraded:tanker"}));
  EXPECT_TRUE(hub.transport->Model().IsHire("tanker"));
}

TEST_F(IncomeObjectsTest, SpeedLevelsAreSoldOnlyToUnlockedObjectsBelowTheShortestCycle) {
  hub.GiveMoney(1'000'000);
  EXPECT_FALSE(hub.incomeObjects->UpgradeSpeed("pump")) << "not unlocked";
  EXPECT_FALSE(hub.incomeObjects->UpgradeSpeed("nowhere"));
  const BigInteger before = hub.Soft();
  triggers.Clear();
  // The well is still at income level 0 here: being unlocked is enough to buy speed, being built
  // is not required.
  ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("well"));
  // Speed starts at level 1, so the first purchase is priced for level 2: 50 × 1.5^2 = 112.5, or
  // 11250 hundredths.
  EXPECT_EQ(hub.Soft(), before - Pow(50, 1.5f, 2));
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"Soft:", "ObjectSpeed:well"}));
  ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("well"));
  ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("well"));
  // Three purchases have taken the speed from level 1 to 4, the shortest cycle. The refusal that
  // follows is therefore about the cycle and not about money, which the balance still has in
  // plenty.
  ASSERT_TRUE(Model().GetStateWithUpgradeSpeedData("well").Data->IsMaxSpeed);
  const BigInteger atMax = hub.Soft();
  EXPECT_FALSE(hub.incomeObjects->UpgradeSpeed("well"));
  EXPECT_EQ(hub.Soft(), atMax);
  EXPECT_EQ(Model().GetStateLight("well").LevelSpeed, 4);
}

TEST_F(IncomeObjectsTest, UnknownIdsGetLightStatesAndCannotBeBought) {
  const FENK::ObjectState unknown = Model().GetStateFull("nowhere");
  // An unknown id yields a state with no Data, so callers must test the optional before reading
  // prices or incomes from it.
  EXPECT_FALSE(unknown.Data.has_value());
  EXPECT_EQ(unknown.Level, 0);
  EXPECT_EQ(unknown.LevelSpeed, 0);
  EXPECT_FALSE(Model().GetStateWithUpgradeSpeedData("nowhere").Data.has_value());
  EXPECT_FALSE(hub.incomeObjects->Upgrade("nowhere"));
  EXPECT_EQ(hub.Soft(), BigInteger(10000));
  EXPECT_EQ(hub.incomeObjects->GetIncomeObject("nowhere"), BigInteger(0));
  // Unlike "nowhere", the pump is in the content; it is merely locked, and without a saved entry
  // it earns nothing.
  EXPECT_EQ(hub.incomeObjects->GetIncomeObject("pump"), BigInteger(0)) << "no entry";
}

TEST_F(IncomeObjectsTest, CopiesAreSnapshots) {
  FENK::ObjectState copy = Model().GetStateFull("well");
  copy.Level = 40;
  copy.Data->Income = 1;
  EXPECT_EQ(Model().GetStateLight("well").Level, 0);
  // At level 0 the income is the plain base, 5 × 1.1^0 = 500 hundredths. Reading it again shows
  // that writing to the copy's Data did not reach later answers.
  EXPECT_EQ(Model().GetStateFull("well").Data->Income, BigInteger(500));
}

TEST_F(IncomeObjectsTest, ArrowsPageThroughTheBuiltObjectsOfTheGroup) {
  BuyLevels("well", 1);
  EXPECT_EQ(Model().GetObjectOnRight("well"), "well") << "alone in its group";
  EXPECT_EQ(Model().GetObjectOnLeft("well"), "well");
  BuyLevels("well", 1);  // opens the pump
  BuyLevels("pump", 1);  // opens the refinery
  BuyLevels("refinery", 1);
  BuyLevels("shop", 1);
  struct Case {
    const char* id;
    const char* right;
    const char* left;
  };
  // The built objects of a group form a ring in the order well, pump, refinery: right of the last
  // is the first, left of the first is the last. The shop is in another group and so leads back to
  // itself.
  for (const Case& c : {Case{"well", "pump", "refinery"}, Case{"pump", "refinery", "well"},
                        Case{"refinery", "well", "pump"}, Case{"shop", "shop", "shop"}}) {
    EXPECT_EQ(Model().GetObjectOnRight(c.id), c.right) << c.id;
    EXPECT_EQ(Model().GetObjectOnLeft(c.id), c.left) << c.id;
  }
}

TEST_F(IncomeObjectsTest, AnUnbuiltObjectsArrowsLeadToTheEndsOfItsGroup) {
  BuyLevels("well", 2);
  BuyLevels("pump", 1);
  ASSERT_FALSE(Model().IsBuilt("refinery"));
  // The refinery is unlocked but unbuilt, so it has no place in the ring of well and pump: right
  // enters at the first built object, left at the last.
  EXPECT_EQ(Model().GetObjectOnRight("refinery"), "well");
  EXPECT_EQ(Model().GetObjectOnLeft("refinery"), "pump");
}

TEST_F(IncomeObjectsTest, ACycleCreditsTheIncomeOfItsLength) {
  BuyLevels("well", 1);
  // 5 × 1.1 per minute = 550 at level 1; a cycle of 10 s is a sixth of a minute, which as a
  // float is 0.16666667163372.
  EXPECT_EQ(Model().GetStateFull("well").Data->Income, BigInteger(550));
  const BigInteger before = hub.Soft();
  triggers.Clear();
  // 550 × 0.16666667 is about 91.67, and the fraction is dropped, not rounded up to 92. The
  // returned amount is also the amount credited.
  EXPECT_EQ(hub.incomeObjects->EnrollIncomeObject("well"), BigInteger(91));
  EXPECT_EQ(hub.Soft(), before + 91);
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"Soft:"}));
}

TEST_F(IncomeObjectsTest, PerMinuteIncomeSumsTheBuiltObjectsOnly) {
  BuyLevels("well", 1);
  EXPECT_EQ(hub.incomeObjects->GeIncomeObjectPerMinute("shop", false), BigInteger(800))
      << "an unbuilt object has its base income";
  // The shop is unlocked and would report 800 on its own, but at level 0 it is left out of the
  // sum. No boost runs here, so asking for it to be included changes nothing.
  EXPECT_EQ(hub.incomeObjects->GeIncomeObjectsPerMinute(true), BigInteger(550));
}

TEST_F(IncomeObjectsTest, AHiredManagerMultipliesTheIncome) {
  BuyLevels("well", 1);
  // This read comes before the hire on purpose for the check below: the same levels must then give
  // a new income, so an answer remembered from here would fail.
  EXPECT_EQ(Model().GetStateFull("well").Data->Income, BigInteger(550)) << "manager not hired";
  hub.managers->AddCard("well_manager", 2);
  ASSERT_TRUE(hub.managers->Upgrade("well_manager"));
  const ObjectStateData data = *Model().GetStateFull("well").Data;
  // The first manager level multiplies by 1.5: 550 becomes 825. The factor is applied to the
  // finished power, for the next level's income as well.
  EXPECT_EQ(data.Income, BigInteger(825));
  EXPECT_EQ(data.IncomeNext, BigIntegerExtension::Multiple(Pow(5, 1.1f, 2), 1.5));
  EXPECT_EQ(data.IncomeUpgradeCost, Pow(10, 1.15f, 2)) << "prices are not the manager's";
}

TEST_F(IncomeObjectsTest, FullStatesFollowTheLevelsAndTheContentTheyAreAskedAt) {
  BuyLevels("well", 2);
  const BigInteger atTwo = Model().GetStateFull("well").Data->IncomeUpgradeCost;
  EXPECT_EQ(atTwo, Pow(10, 1.15f, 3));
  BuyLevels("well", 1);
  // Both reads come after an earlier one at a lower level, so a full state kept from level 2 would
  // show up as exponent 3 instead of 4.
  EXPECT_EQ(Model().GetStateFull("well").Data->IncomeUpgradeCost, Pow(10, 1.15f, 4));
  // The same levels again on content edited in play (a reload with a dearer well): the new
  // price, not the one worked out for the old table.
  std::string edited = economy_test::INFRASTRUCTURE;
  // This must match the content text character for character. If it is not found, replace throws
  // std::out_of_range instead of quietly leaving the old price in place.
  const std::string row = R"("BaseCostValue": "10", "BaseIncomeValue": "5")";
  edited.replace(edited.find(row), row.size(), R"("BaseCostValue": "30", "BaseIncomeValue": "5")");
  // The old table is freed before the new one is read: the new one may well take its place
  // in memory.
  engine::Resources::Provide<FENK::InfrastructureDb>(FENK::InfrastructureDb::RESOURCE_PATH,
                                                     std::make_shared<FENK::InfrastructureDb>());
  engine::Resources::Provide<FENK::InfrastructureDb>(
      FENK::InfrastructureDb::RESOURCE_PATH,
      economy_test::Parse<FENK::InfrastructureDb>(edited.c_str()));
  // The well is still at level 3, so only the base differs from the earlier price: 30 instead of
  // 10, with the same exponent 4.
  EXPECT_EQ(Model().GetStateFull("well").Data->IncomeUpgradeCost, Pow(30, 1.15f, 4));
}

// Uses no fixture because it needs two worlds in turn. The inner block destroys the first hub,
// content and world before the second set is built, so only the committed snapshot carries over.
TEST(IncomeObjectsSaveTest, StatesSurviveARestart) {
  std::map<std::string, std::string> committed;
  {
    TestWorld world;
    economy_test::TestContent content;
    economy_test::Hub hub(world);
    hub.GiveMoney(1'000'000);
    ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
    ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
    // The pump can take a speed level because the well's second level has just unlocked it; its
    // own income level stays 0, which is why the refinery is still locked after the restart.
    ASSERT_TRUE(hub.incomeObjects->UpgradeSpeed("pump"));
    VARN::Varn::Core()->Save(true, false);
    committed = world.store.CommittedSnapshot();
  }
  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  const FENK::IIncomeObjects& model = hub.incomeObjects->Model();
  EXPECT_EQ(model.GetStateLight("well").Level, 2);
  EXPECT_EQ(model.GetStateLight("pump").LevelSpeed, 2);
  EXPECT_TRUE(model.IsUnlocked("shop"));
  EXPECT_FALSE(model.IsUnlocked("refinery"));
}

// The values of one object at chosen levels: the rows apply by level (income from row
// max(1, L), prices and the next income from row L + 1), the manager's factor and the speed
// adjustment each reach only the values they should.
TEST(IncomeObjectsCalculatorTest, FullStatesTakeTheRightRowsAndFactors) {
  // Keeps the parsed tables alive for the whole test; db is only a reference into them.
  const auto content = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  const FENK::InfrastructureDb& db = *content;
  struct Case {
    int32_t level, speed, manager;
    BigInteger income, incomeNext, incomeCost;
  };
  // The well's cycle is 10 s at speed level 1 and 8 s at level 2, so the same income per cycle is
  // worth 1.25 times as much per minute.
  const float quicker = 10.0f / 8.0f;
  // Level 9 straddles two rows: its income still comes from 5 × 1.1^9, while the next income and
  // the price already come from the row of level 10. The exponent is the level itself and does not
  // restart with a row. Speed raises the current income but not the next one, the manager raises
  // both, and neither touches the price. Manager level 9 earns the same 3.0 as level 3.
  const Case cases[] = {
      {0, 1, 0, 500, Pow(5, 1.1f, 1), Pow(10, 1.15f, 1)},
      {1, 1, 0, Pow(5, 1.1f, 1), Pow(5, 1.1f, 2), Pow(10, 1.15f, 2)},
      {9, 1, 0, Pow(5, 1.1f, 9), Pow(20, 1.12f, 10), Pow(100, 1.2f, 10)},
      {10, 1, 0, Pow(20, 1.12f, 10), Pow(20, 1.12f, 11), Pow(100, 1.2f, 11)},
      {9, 2, 0, BigIntegerExtension::Multiple(Pow(5, 1.1f, 9), quicker), Pow(20, 1.12f, 10),
       Pow(100, 1.2f, 10)},
      {1, 1, 1, BigIntegerExtension::Multiple(Pow(5, 1.1f, 1), 1.5),
       BigIntegerExtension::Multiple(Pow(5, 1.1f, 2), 1.5), Pow(10, 1.15f, 2)},
      {1, 1, 3, BigIntegerExtension::Multiple(Pow(5, 1.1f, 1), 3.0),
       BigIntegerExtension::Multiple(Pow(5, 1.1f, 2), 3.0), Pow(10, 1.15f, 2)},
      {1, 1, 9, BigIntegerExtension::Multiple(Pow(5, 1.1f, 1), 3.0),
       BigIntegerExtension::Multiple(Pow(5, 1.1f, 2), 3.0), Pow(10, 1.15f, 2)},
      {1000, 1, 0, Pow(20, 1.12f, 1000), Pow(20, 1.12f, 1001), Pow(100, 1.2f, 1001)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "L " << c.level << " S " << c.speed << " M " << c.manager);
    const auto data = IncomeObjectCalculator::FullById(db, "well", c.level, c.speed, c.manager, 2);
    // Must stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Income, c.income);
    EXPECT_EQ(data->IncomeNext, c.incomeNext);
    EXPECT_EQ(data->IncomeUpgradeCost, c.incomeCost);
    // Depends on the speed level alone, whatever the income and manager levels are: speed 1 asks
    // for 50 × 1.5^2.
    EXPECT_EQ(data->SpeedUpgradeCost, Pow(50, 1.5f, c.speed + 1));
    EXPECT_EQ(IncomeObjectCalculator::IncomePerMinute(*db.GetIncomeObject("well"),
                                                      db.GetManagerByObjectId("well"), c.level,
                                                      c.speed, c.manager, 2),
              data->Income)
        << "the sums over many objects take the short way to the same value";
  }
  EXPECT_FALSE(IncomeObjectCalculator::FullById(db, "nowhere", 1, 1, 0, 2).has_value());
  EXPECT_EQ(IncomeObjectCalculator::FullById(db, "well", 1, 1, 0, 0)->Income, BigInteger(5))
      << "accuracy 0: 5.5 truncates";
}

TEST(IncomeObjectsCalculatorTest, SpeedLevelsShortenTheCycleDownToItsShortest) {
  const auto content = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  const FENK::Speed& speed = content->GetIncomeObject("well")->Speed;
  struct Case {
    int32_t level;
    float cycle;
    bool max;
    int32_t visual, visualNext;
    bool gated;
  };
  // Stages: 0 from level 1, 1.7 (truncated to 1) from 2, 2 from 4; the IncomeFactor entry at
  // level 3 is not a stage. Level 3 is gated behind the well's manager.
  const Case cases[] = {{0, 12, false, 0, 0, false}, {1, 10, false, 0, 1, false},
                        {2, 8, false, 1, 1, true},   {3, 6, false, 1, 2, false},
                        {4, 4, true, 2, 2, false},   {9, 4, true, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh state for each case, so that a gate or stage filled in for one level cannot pass for
    // the result of the next.
    ObjectStateData data;
    IncomeObjectCalculator::FillSpeed(data, speed, c.level, 2);
    // Exact comparison of floats is fine here, since the expected cycles are small whole numbers.
    // They fall by 2 s a level from 12 and stop at 4, so level 9 equals level 4.
    EXPECT_EQ(data.Speed, c.cycle);
    EXPECT_EQ(data.IsMaxSpeed, c.max);
    EXPECT_EQ(data.VisualState, c.visual);
    // The next stage is the one in force a level later: at speed 1 it is already 1, because that
    // stage begins at level 2.
    EXPECT_EQ(data.VisualStateNext, c.visualNext);
    // The gate looks one level ahead, so it is reported at level 2 for the purchase of level 3 and
    // is gone once level 3 is reached. The assertion also guards the dereference below.
    ASSERT_EQ(data.UnlockConditionSpeed.has_value(), c.gated);
    if (c.gated) {
      EXPECT_EQ(data.UnlockConditionSpeed->Name, "well_manager");
    }
  }
}

}  // namespace
