#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "game/purchase/IPurchase.h"
#include "game/purchase/shop/ShopState.h"

namespace FENK {

class MPurchaseMediator;

// The hub's owner of the shop and the store, entered as Game::Purchase when it awakes; refreshes
// the shop's day counters every minute and opens the shop window.
class PurchaseController : public VARN::VARNBehaviour {
 public:
  static constexpr const char* SHOP_WINDOW = "ShopWindow";

  PurchaseController();
  ~PurchaseController() override;
  std::string TypeName() const override { return "PurchaseController"; }

  IPurchase& Model();
  void ShowShopWindow();
  void BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete);
  MPurchaseMediator& Mediator() { return *_mPurchase; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOneMinute();

  std::unique_ptr<MPurchaseMediator> _mPurchase;
  bool _started = false;
};

}  // namespace FENK
