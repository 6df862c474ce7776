#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/purchase/shop/Lot.h"

namespace FENK {

// A lot as the shop shows it now, derived on every request.
struct ShopLotData {
  LotType Type = LotType::Shop;
  int32_t QuantityMax = 0;
  VARN::GameItem CurrencyType = VARN::GameItem::Empty;
  // Shop lots: the current price as decimal text; bank lots: the store's price text.
  std::string PriceString;
  bool IsInfinite = false;
  std::string BlockId;
  std::string Icon;
  std::vector<Reward> Rewards;
  bool IsLocked = false;  // sold out for today
  std::string ProductName;
};

// The purchase counters of one lot.
struct ShopLotState {
  std::string Id;
  int32_t PurchasesPerDay = 0;
  int32_t PurchasesPerUpdatePeriod = 0;
  // Filled only on copies handed out by the model; never saved or read back.
  std::optional<ShopLotData> Data;

  ShopLotState() = default;
  explicit ShopLotState(std::string id) : Id(std::move(id)) {}
  ShopLotState Clone() const {
    ShopLotState copy(Id);
    copy.PurchasesPerDay = PurchasesPerDay;
    copy.PurchasesPerUpdatePeriod = PurchasesPerUpdatePeriod;
    return copy;
  }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("PurchasesPerDay", PurchasesPerDay);
    v("PurchasesPerUpdatePeriod", PurchasesPerUpdatePeriod);
  }
};

// Lifetime purchases of one lot.
struct SaveLot {
  std::string Id;
  int32_t Quantity = 0;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Quantity", Quantity);
  }
};

// The shop's counters as saved under "shop".
struct ShopState {
  std::vector<ShopLotState> Lots;
  std::vector<SaveLot> PurchasedLots;
  bool FirstPurchase = false;
  int64_t TimestampLot = 0;    // local ticks of the last per-day refresh
  int64_t TimestampPrice = 0;  // local ticks of the last price-period refresh

  template <class V>
  void Fields(V& v) {
    v("Lots", Lots);
    v("PurchasedLots", PurchasedLots);
    v("FirstPurchase", FirstPurchase);
    v("TimestampLot", TimestampLot);
    v("TimestampPrice", TimestampPrice);
  }
};

}  // namespace FENK
