/*
 * Checks the shop's rules without its window: when a refresh is due, what a purchase spends,
 * grants and counts, how the saved record is read, and which tables are refused. The ShopTest
 * cases run the purchase controller on a world with a settable clock. They move the clock, call
 * UpdateTimeState so that a due refresh happens, then buy and read the lot's state back. The
 * record cases start a world from saved text, and the content cases parse and validate tables with
 * no world at all.
 */
#include <gtest/gtest.h>

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/purchase/shop/MShop.h"
#include "game/purchase/shop/ShopCalendar.h"
#include "tests/game/ShopFixture.h"

using namespace shop_test;
using FENK::ShopCalendar;

// A refresh is due once the calendar dates lie at least the given number of days apart, whatever
// the hours. 23:59 to 00:01 is two minutes but one day, so a daily refresh is due; 10 to 16 March
// is six days, so a weekly one is not. Comparing only the day of the year would see no change
// between 1 May 2025 and 1 May 2026. A negative distance is not due, and a last time of 0 stands
// for a state never refreshed.
TEST(ShopCalendarTest, CountsLocalCalendarDaysNotHoursNorDaysModuloAYear) {
  struct Case {
    const char* name;
    int64_t last, now;
    int32_t days;
    bool due;
  } cases[] = {
      {"same day", At(2025, 3, 10, 0, 1), At(2025, 3, 10, 23, 59), 1, false},
      {"23:59 then 00:01", At(2025, 3, 10, 23, 59), At(2025, 3, 11, 0, 1), 1, true},
      {"across new year", At(2025, 12, 31, 23, 0), At(2026, 1, 1, 1, 0), 1, true},
      {"leap day counts", At(2024, 2, 28), At(2024, 3, 1), 2, true},
      {"six days of a week", At(2025, 3, 10), At(2025, 3, 16), 7, false},
      {"a week", At(2025, 3, 10), At(2025, 3, 17), 7, true},
      {"exactly one year", At(2025, 5, 1), At(2026, 5, 1), 1, true},
      {"a year and a day, weekly", At(2025, 5, 1), At(2026, 5, 2), 7, true},
      {"several years", At(2019, 8, 1), At(2026, 7, 30), 30, true},
      {"clock set back", At(2025, 3, 10), At(2025, 3, 1), 1, false},
      {"a new state on 1 January", 0, At(2026, 1, 1), 1, true},
  };
  // CanBeUpdated takes now before last, the reverse of the order in the table's rows.
  for (const auto& c : cases)
    EXPECT_EQ(ShopCalendar::CanBeUpdated(c.now, c.last, c.days), c.due) << c.name;
}

class ShopTest : public ::testing::Test {
 protected:
  // Runs after all the members below are built, so the controller has had its first frame before a
  // test body starts.
  ShopTest() { world.Step(); }
  FENK::MShop& Shop() { return purchase->Mediator().Shop(); }
  FENK::ShopLotState Full(const std::string& id) { return purchase->Model().GetLotStateFull(id); }
  std::string Price(const std::string& id) { return Full(id).Data->PriceString; }
  // Only for lots paid in game currency, which answer before BuyLot returns. The callback writes
  // to locals of this method, so an answer on a later frame, as for a bank lot, would reach
  // variables that are gone.
  bool Buy(const std::string& id) {
    bool answered = false, result = false;
    purchase->BuyLot(Full(id), [&](bool r) {
      answered = true;
      result = r;
    });
    EXPECT_TRUE(answered);
    return result;
  }
  // ChangeItemCount takes a difference, not a new balance: going from 5 gems to 1000 passes 995. A
  // failed ASSERT leaves only this helper, and the test body goes on.
  void SetGems(int32_t gems) {
    auto* player = hub.player;
    int32_t now = player->Model().HardCurrency();
    ASSERT_TRUE(player->ChangeItemCount(VARN::GameItem::HardCurrency, gems - now));
  }

  // The order of these members matters. The store comes first so that the sandbox and the online
  // network source are in place before the world is built, and are taken away only after the hub
  // and the world are destroyed. The hub needs the world, and the controller needs the hub's node.
  TestStore store;
  TestWorld world;
  economy_test::TestContent content;
  ShopContent shopContent;
  economy_test::Hub hub{world};
  FENK::PurchaseController* purchase = hub.node->AddComponent<FENK::PurchaseController>();
};

// Both stamps are set by the same first refresh, so they are equal and not earlier than the
// world's start. The record lists all three lots of the table although none has been bought.
TEST_F(ShopTest, ANewStateRefreshesOnItsFirstDayAndRaisesTheOffersFlag) {
  EXPECT_TRUE(purchase->Model().IsOffersUpdated());
  VARN::Varn::Core()->Save(true, false);
  auto saved = engine::Json::parse(world.store.CommittedSnapshot().at("shop"));
  EXPECT_EQ(saved["TimestampLot"], saved["TimestampPrice"]);
  EXPECT_GT(saved["TimestampLot"].get<int64_t>(), TestWorld::START_TICKS - 1);
  EXPECT_EQ(saved["Lots"].size(), 3u);
}

// The rise is 20% of the base price for each purchase, not of the last price: 50, 60, 70.
// Compounding would give 72 at the third step.
TEST_F(ShopTest, BuyingSpendsThePriceGrantsTheRewardsAndRaisesThePriceWithinThePeriod) {
  SetGems(1000);
  EXPECT_EQ(Price("coins_small"), "50");
  ASSERT_TRUE(Buy("coins_small"));
  EXPECT_EQ(hub.player->Model().HardCurrency(), 950);
  // The player starts with 50 coins, and the lot grants 100.
  EXPECT_EQ(hub.player->Model().Coins(), 50 + 100);
  EXPECT_EQ(Price("coins_small"), "60");
  ASSERT_TRUE(Buy("coins_small"));
  EXPECT_EQ(Price("coins_small"), "70");
  EXPECT_TRUE(Shop().IsLotPurchased("coins_small"));
  // The unlimited lot never rises.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Buy("coins_bulk"));
  // This lot shares the block with the 20% rise, but its QuantityMax of 0 means no limit and keeps
  // the price flat.
  EXPECT_EQ(Price("coins_bulk"), "5");
}

// The two counters run on separate periods: one day for the limit, seven days for the price.
TEST_F(ShopTest, ADailyLimitLocksTheLotUntilTheNextDayAndThePriceResetsWithThePeriod) {
  SetGems(1000);
  world.clock.Set(At(2025, 3, 10, 23, 50));
  Shop().UpdateTimeState();
  // Costs 50 + 60 + 70 = 180 gems and reaches the QuantityMax of 3, which locks the lot.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Buy("coins_small"));
  EXPECT_TRUE(Full("coins_small").Data->IsLocked);
  EXPECT_EQ(Price("coins_small"), "80");

  // Only fifteen minutes later, but a new date: the day's count clears while the period's count of
  // 3 stays, so the price is still 50 + 3 * 10 = 80.
  world.clock.Set(At(2025, 3, 11, 0, 5));
  Shop().UpdateTimeState();
  EXPECT_FALSE(Full("coins_small").Data->IsLocked);
  EXPECT_EQ(Price("coins_small"), "80") << "the price period runs a week";

  // Seven dates after 10 March the period's count clears too, and the price is back at its base.
  world.clock.Set(At(2025, 3, 17, 9, 0));
  Shop().UpdateTimeState();
  EXPECT_EQ(Price("coins_small"), "50");
}

// One gem short of the price of 50. The refusal must leave the balance, the coins, the counters
// and the list of purchased lots as they were.
TEST_F(ShopTest, AnUnaffordableLotSpendsAndGrantsNothing) {
  SetGems(49);
  int32_t coins = hub.player->Model().Coins();
  EXPECT_FALSE(Buy("coins_small"));
  EXPECT_EQ(hub.player->Model().HardCurrency(), 49);
  EXPECT_EQ(hub.player->Model().Coins(), coins);
  EXPECT_EQ(Shop().GetLotStateLight("coins_small").PurchasesPerDay, 0);
  EXPECT_FALSE(Shop().IsLotPurchased("coins_small"));
}

TEST_F(ShopTest, AClockSetBackRefreshesNothingUntilItPassesTheNextBoundaryAgain) {
  SetGems(1000);
  world.clock.Set(At(2025, 6, 20, 10, 0));
  Shop().UpdateTimeState();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Buy("coins_small"));

  // The stamp must stay at 20 June here. If this update moved it back to 1 June, the return to 20
  // June would count as a new day and sell the limited lot again.
  world.clock.Set(At(2025, 6, 1, 10, 0));
  Shop().UpdateTimeState();
  EXPECT_EQ(Shop().GetLotStateLight("coins_small").PurchasesPerDay, 3);
  EXPECT_TRUE(Full("coins_small").Data->IsLocked);

  world.clock.Set(At(2025, 6, 20, 22, 0));
  Shop().UpdateTimeState();
  EXPECT_TRUE(Full("coins_small").Data->IsLocked) << "still the day of the last refresh";
  world.clock.Set(At(2025, 6, 21, 0, 30));
  Shop().UpdateTimeState();
  EXPECT_EQ(Shop().GetLotStateLight("coins_small").PurchasesPerDay, 0);
}

// An unknown id still returns a state, but with empty Data, so callers have to check it before
// reading the price or the icon.
TEST_F(ShopTest, TheIconFallsBackToTheFirstRewardsAndUnknownLotsHaveNoData) {
  EXPECT_EQ(Full("coins_small").Data->Icon, "Sprites/Icons/Coin");
  EXPECT_EQ(Full("coins_bulk").Data->Icon, "Sprites/Icons/CoinButton");
  EXPECT_FALSE(Full("no_such_lot").Data.has_value());
}

// The saved record knows one lot only. Its stamps equal the world's start time, so no refresh is
// due and the saved counters survive loading.
TEST(ShopRecordTest, ALotAddedAfterTheStateWasMadeGetsItsCountersOnItsFirstPurchase) {
  TestStore store;
  // A save from before "coins_bulk" existed.
  TestWorld world({{"shop", R"({"Lots": [{"Id": "coins_small", "PurchasesPerDay": 1,
      "PurchasesPerUpdatePeriod": 2}], "PurchasedLots": [], "FirstPurchase": false,
      "TimestampLot": )" + std::to_string(TestWorld::START_TICKS) +
                                R"(, "TimestampPrice": )" + std::to_string(TestWorld::START_TICKS) +
                                "}"}},
                  TestWorld::START_TICKS);
  economy_test::TestContent content;
  ShopContent shopContent;
  economy_test::Hub hub{world};
  auto* purchase = hub.node->AddComponent<FENK::PurchaseController>();
  world.Step();
  EXPECT_EQ(purchase->Model().GetLotStateLight("coins_small").PurchasesPerUpdatePeriod, 2);
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::HardCurrency, 100));
  bool result = false;
  purchase->BuyLot(purchase->Model().GetLotStateFull("coins_bulk"), [&](bool r) { result = r; });
  EXPECT_TRUE(result);
  // The lot missing from the save starts from zero, so its first purchase leaves both counters at
  // 1.
  auto bulk = purchase->Model().GetLotStateLight("coins_bulk");
  EXPECT_EQ(bulk.PurchasesPerDay, 1);
  EXPECT_EQ(bulk.PurchasesPerUpdatePeriod, 1);
}

// The first text is not JSON; the second parses but holds a count of -4. Both are dropped whole,
// the counters start at 0, and the original text is kept under "shop.corrupt".
TEST(ShopRecordTest, AnUnreadableOrNegativeRecordStartsFreshAndKeepsTheText) {
  for (std::string text : {std::string("{not json"),
                           std::string(R"({"Lots": [{"Id": "coins_small", "PurchasesPerDay": -4,
      "PurchasesPerUpdatePeriod": 0}], "PurchasedLots": [], "FirstPurchase": false,
      "TimestampLot": 0, "TimestampPrice": 0})")}) {
    TestStore store;
    TestWorld world({{"shop", text}}, TestWorld::START_TICKS);
    economy_test::TestContent content;
    ShopContent shopContent;
    economy_test::Hub hub{world};
    auto* purchase = hub.node->AddComponent<FENK::PurchaseController>();
    EXPECT_EQ(purchase->Model().GetLotStateLight("coins_small").PurchasesPerDay, 0) << text;
    EXPECT_EQ(world.store.GetString("shop.corrupt").value_or(""), text);
  }
}

TEST(ShopContentTest, BrokenLotsAreRefusedNamingTheLotAndTheField) {
  auto shopWith = [](const std::string& lot) {
    return R"({"updateLotDaysCount": 1, "updatePriceDaysCount": 7,
      "blocks": [{"Name": "coins", "UpdatePrice": {"Name": 0, "Quantity": 0}, "UpdatePct": 20}],
      "lots": [)" +
           lot + "]}";
  };
  // Valid as it stands, so the error in each case comes from the one thing that case changes.
  const std::string good =
      R"({"Name": "a", "Type": 1, "BlockId": "coins", "Icon": "",
      "Rewards": [{"Name": 3, "Quantity": 100, "Icon": ""}],
      "Price": {"Name": 2, "Quantity": 50}, "QuantityMax": 3})";
  // Replaces the first match only. The searched text must appear in the good lot character for
  // character, since replace throws when find has no match.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string lot = good;
    lot.replace(lot.find(from), from.size(), to);
    return lot;
  };
  struct Case {
    std::string lots;
    std::string expected;
  } cases[] = {
      {with(R"("Rewards": [{"Name": 3)", R"("Rewards": [{"Name": 1)"),
       "lot \"a\", field Rewards[0].Name"},
      {with(R"("Rewards": [{"Name": 3)", R"("Rewards": [{"Name": 9)"), "Rewards[0].Name"},
      {with(R"("Quantity": 50)", R"("Quantity": -5)"), "lot \"a\", field Price.Quantity"},
      {with(R"("Quantity": 100)", R"("Quantity": -1)"), "Rewards[0].Quantity"},
      {with(R"("QuantityMax": 3)", R"("QuantityMax": -3)"), "lot \"a\", field QuantityMax"},
      {with(R"("BlockId": "coins")", R"("BlockId": "gold")"), "field BlockId: no block \"gold\""},
      {good + "," + good, "lot \"a\", field Name: used twice"},
      {with(R"("Rewards": [{"Name": 3, "Quantity": 100, "Icon": ""}])", R"("Rewards": [])"),
       "field Rewards"},
  };
  for (const auto& c : cases) {
    FENK::ShopDb db;
    std::string error;
    // A bad lot may be refused by the strict reader or, if it reads, by Validate. Both write to
    // the same error string, so the check below holds for either stage.
    bool read = engine::FromJsonText(shopWith(c.lots), db, engine::ReadMode::Strict, &error);
    if (read) {
      EXPECT_FALSE(db.Validate(error)) << c.lots;
    }
    EXPECT_NE(error.find(c.expected), std::string::npos) << error << "\n for " << c.lots;
  }
}

TEST(ShopContentTest, StoreLotsNeedAProductIdAndMustMatchTheBankLotsOfTheShop) {
  auto store = [](const std::string& android, const std::string& name, int gems) {
    FENK::StoreShopDb db;
    std::string error;
    // An empty product id must still parse, because refusing it is left to Validate. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(engine::FromJsonText(
        R"({"lots": [{"Name": ")" + name + R"(", "Type": 0, "BlockId": "gems", "Icon": "",
        "Rewards": [{"Name": 2, "Quantity": )" +
            std::to_string(gems) + R"(, "Icon": ""}], "ProductType": 0, "Price": "$1",
        "IOS": "", "Android": ")" +
            android + R"("}]})",
        db, engine::ReadMode::Strict, &error))
        << error;
    return db;
  };
  std::string error;
  EXPECT_FALSE(store("", "gems_pouch", 500).Validate(error));
  EXPECT_NE(error.find("lot \"gems_pouch\", field Android"), std::string::npos) << error;

  auto shop = economy_test::Parse<FENK::ShopDb>(SHOP);
  EXPECT_TRUE(store("p", "gems_pouch", 500).CheckAgainst(*shop).size() == 1)
      << "the shop shows 500 gems and 20 coins; the store grants only the gems";
  // A wrong name is reported from both sides: the shop's lot has no partner in the store, and the
  // store's lot has none in the shop.
  auto problems = store("p", "gems_sack", 500).CheckAgainst(*shop);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("bank lot \"gems_pouch\" has no store lot"), std::string::npos);
  EXPECT_NE(problems[1].find("store lot \"gems_sack\" is not a bank lot"), std::string::npos);
}
