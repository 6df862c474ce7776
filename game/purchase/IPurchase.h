#pragma once
#include <string>
#include <vector>

#include "game/purchase/shop/ShopState.h"

namespace FENK {

// The shop and the store behind one door, as the shop window sees them.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  virtual bool IsOffersUpdated() const = 0;
  virtual void SetIsOffersUpdated(bool value) = 0;
  virtual bool IsLotPurchased(const std::string& id) const = 0;
  virtual ShopLotState GetLotStateLight(const std::string& id) const = 0;
  virtual ShopLotState GetLotStateFull(const std::string& id) const = 0;
  virtual std::vector<ShopLotState> GetLotsByLotType(LotType lotType) const = 0;
};

}  // namespace FENK
