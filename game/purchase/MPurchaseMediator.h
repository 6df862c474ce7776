#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/purchase/IPurchase.h"
#include "game/purchase/shop/MShop.h"
#include "game/purchase/store/MStoreShop.h"

namespace FENK {

// Puts the shop (currency lots) and the store (real-money lots) behind IPurchase, and records
// every finished purchase of either kind in the shop's counters.
class MPurchaseMediator : public IPurchase {
 public:
  // Creates and loads both models ("shop", "bank") and refreshes the shop.
  void Init();
  // Starts the store: grants what it completed while nobody listened.
  void Start();
  void Stop();
  void UpdateTimeState();
  void BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete);

  bool Showed() const { return _mShop->Showed; }
  void SetShowed(bool value) { _mShop->Showed = value; }

  bool IsOffersUpdated() const override { return _mShop->IsOffersUpdated; }
  void SetIsOffersUpdated(bool value) override { _mShop->IsOffersUpdated = value; }
  bool IsLotPurchased(const std::string& id) const override;
  ShopLotState GetLotStateLight(const std::string& id) const override;
  ShopLotState GetLotStateFull(const std::string& id) const override;
  std::vector<ShopLotState> GetLotsByLotType(LotType lotType) const override;

  MShop& Shop() { return *_mShop; }
  MStoreShop& Store() { return *_mStoreShop; }

 private:
  std::unique_ptr<MShop> _mShop;
  std::unique_ptr<MStoreShop> _mStoreShop;
};

}  // namespace FENK
