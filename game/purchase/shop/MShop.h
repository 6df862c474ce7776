#pragma once
#include <functional>
#include <string>

#include "framework/core/save/SaveComponent.h"
#include "game/purchase/shop/ShopState.h"

namespace FENK {

// The shop's purchase counters, saved under "shop": per-day limits, prices that rise within a
// price period, refreshed on local calendar-day boundaries; sells the currency lots.
class MShop : public VARN::SaveComponent<ShopState> {
 public:
  static constexpr const char* COMPONENT_NAME = "shop";

  // Subscribes to saving, loads the record (or a new one) and refreshes once.
  void Init();

  // Clears the counters whose day or price period has passed. A clock set back before the last
  // refresh clears nothing and moves no timestamp.
  void UpdateTimeState();
  bool IsLotPurchased(const std::string& id) const;
  // The lot's counters; zero counters for a lot without an entry.
  ShopLotState GetLotStateLight(const std::string& id) const;
  // The counters with Data; without Data for a lot the table does not have.
  ShopLotState GetLotStateFull(const std::string& id) const;
  // Spends the lot's current price and grants its rewards; reports false, with nothing spent or
  // granted, when the currency is short or `lot` carries no Shop data.
  void BuyLot(const ShopLotState& lot, const std::function<void(bool)>& onComplete);
  // Records a finished purchase (of either type) when `state` is true.
  void CompletePurchase(const std::string& id, bool state);
  void SaveLot(const std::string& name);
  // The price of a `Shop` lot after `purchasesInPeriod` purchases in the current price period.
  static int32_t PriceAfter(const ShopLot& lot, const ShopBlock* block, int32_t purchasesInPeriod);

  bool Showed = false;
  bool IsOffersUpdated = false;

  std::string ComponentName() const override { return COMPONENT_NAME; }
  ShopState CreateDefaultState() override;

 protected:
  bool AcceptLoadedState(const ShopState& state, std::string& why) override;

 private:
  ShopLotState* FindLot(const std::string& id);
  const ShopLotState* FindLot(const std::string& id) const;
};

}  // namespace FENK
