#pragma once
// The shop's tests: a small shop and store table of their own (so tuning the shipped lots never
// breaks a test) and the hub's controllers with the purchase controller, on a test world whose
// store is a sandbox store that answers on the next frame.
#include <memory>
#include <string>

#include "engine/net/NetworkReachability.h"
#include "engine/platform/SandboxStore.h"
#include "game/purchase/MPurchaseMediator.h"
#include "game/purchase/PurchaseController.h"
#include "tests/game/EconomyFixture.h"

namespace shop_test {

// Coins for gems: a limited lot (3 a day, +20% a purchase within the week) and an unlimited
// one; gems for money: one bank lot, and a bank lot whose store product the store lacks.
inline const char* const SHOP = R"({"updateLotDaysCount": 1, "updatePriceDaysCount": 7,
  "blocks": [{"Name": "coins", "UpdatePrice": {"Name": 0, "Quantity": 0}, "UpdatePct": 20},
             {"Name": "gems", "UpdatePrice": {"Name": 0, "Quantity": 0}, "UpdatePct": 0}],
  "lots": [
    {"Name": "coins_small", "Type": 1, "BlockId": "coins", "Icon": "",
     "Rewards": [{"Name": 3, "Quantity": 100, "Icon": "Sprites/Icons/Coin"}],
     "Price": {"Name": 2, "Quantity": 50}, "QuantityMax": 3},
    {"Name": "coins_bulk", "Type": 1, "BlockId": "coins", "Icon": "Sprites/Icons/CoinButton",
     "Rewards": [{"Name": 3, "Quantity": 10, "Icon": "Sprites/Icons/Coin"}],
     "Price": {"Name": 2, "Quantity": 5}, "QuantityMax": 0},
    {"Name": "gems_pouch", "Type": 0, "BlockId": "gems", "Icon": "",
     "Rewards": [{"Name": 2, "Quantity": 500, "Icon": "Sprites/Icons/HardCurrency"},
                 {"Name": 3, "Quantity": 20, "Icon": "Sprites/Icons/Coin"}],
     "Price": {"Name": 0, "Quantity": 0}, "QuantityMax": 0}
  ]})";

inline const char* const STORE = R"({"lots": [
    {"Name": "gems_pouch", "Type": 0, "BlockId": "gems", "Icon": "",
     "Rewards": [{"Name": 2, "Quantity": 500, "Icon": "Sprites/Icons/HardCurrency"},
                 {"Name": 3, "Quantity": 20, "Icon": "Sprites/Icons/Coin"}],
     "ProductType": 0, "Price": "$4.99", "IOS": "ios.gems_pouch", "Android": "test.gems_pouch"}
  ]})";

inline int64_t At(int year, int month, int day, int hour = 12, int minute = 0) {
  return engine::WallClock::TicksFromCivil(year, month, day, hour, minute, 0);
}

struct ShopContent {
  ShopContent() {
    engine::Resources::Provide<FENK::ShopDb>(FENK::ShopDb::RESOURCE_PATH,
                                             economy_test::Parse<FENK::ShopDb>(SHOP));
    engine::Resources::Provide<FENK::StoreShopDb>(FENK::StoreShopDb::RESOURCE_PATH,
                                                  economy_test::Parse<FENK::StoreShopDb>(STORE));
  }
};

// The store of the platform for the test's lifetime; answers on the next frame.
struct TestStore {
  TestStore() {
    sandbox.SetDelay(0);
    engine::StorePurchasing::SetCurrent(&sandbox);
    // Online whatever the machine running the tests has.
    engine::net::NetworkReachability::SetSource([] { return 2; });
  }
  ~TestStore() {
    engine::StorePurchasing::SetCurrent(nullptr);
    engine::net::NetworkReachability::SetSource(nullptr);
  }
  engine::SandboxStore sandbox;
};

}  // namespace shop_test
