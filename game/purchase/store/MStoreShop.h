#pragma once
#include <functional>
#include <string>

#include "framework/core/purchase/IPurchaseManager.h"
#include "framework/core/save/SaveComponent.h"
#include "game/purchase/shop/ShopState.h"
#include "game/purchase/store/StoreShopState.h"

namespace FENK {

// The real-money side of the shop, saved under "bank": starts store purchases through the
// framework's purchase manager and grants a completed purchase's rewards, once.
class MStoreShop : public VARN::SaveComponent<StoreShopState> {
 public:
  static constexpr const char* COMPONENT_NAME = "bank";
  static constexpr const char* SYSTEM_WINDOW = "SystemWindow";

  ~MStoreShop() override;

  // Subscribes to saving and loads the record.
  void Init();
  // Listens to the purchase manager and grants what the store completed while nobody listened.
  void Start();
  // Stops listening, so that only a later hub scene's store model grants.
  void Stop();

  std::string GetLotPrice(const std::string& id) const;
  std::string GetLotProductName(const std::string& id) const;
  void BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete);

  // Store lot names of the completed purchases, one per purchase.
  const std::vector<std::string>& Purchases() const { return State.Lots; }

  std::string ComponentName() const override { return COMPONENT_NAME; }
  StoreShopState CreateDefaultState() override { return {}; }

  // The handlers of the purchase manager's two events.
  void OnPurchaseSuccess(const VARN::PurchaseRecord& record);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

 private:
  std::function<void(bool)> _onComplete;
  VARN::IPurchaseManager* _manager = nullptr;
};

}  // namespace FENK
