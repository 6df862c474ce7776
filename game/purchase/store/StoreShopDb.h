#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "game/purchase/store/StoreLot.h"

namespace FENK {

class ShopDb;

// The real-money lots' store entries, from "Databases/StoreShop".
class StoreShopDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/StoreShop";

  std::vector<StoreLot> lots;

  // Null when no store lot has that name.
  const StoreLot* GetLot(const std::string& lotName) const;
  const std::vector<StoreLot>& GetLots() const { return lots; }
  // The store lot sold under that product id (either platform's), or null.
  const StoreLot* GetLotByProductName(const std::string& productName) const;
  static std::string GetLotProductName(const StoreLot* lot) { return lot ? lot->Android : ""; }
  bool IsExistProduct(const std::string& productName) const;
  std::vector<std::string> ProductIds() const;

  bool Validate(std::string& error) const;
  // Problems between the two tables: every bank lot has its store lot and the same rewards,
  // and every store lot is a bank lot of the shop.
  std::vector<std::string> CheckAgainst(const ShopDb& shop) const;

  template <class V>
  void Fields(V& v) {
    v("lots", lots);
  }
};

}  // namespace FENK
