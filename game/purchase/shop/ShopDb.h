#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "game/purchase/shop/Lot.h"

namespace FENK {

// Every lot of the game and the shop's sections, from "Databases/Shop". Lookups are by exact,
// case-sensitive key.
class ShopDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/Shop";

  int32_t updateLotDaysCount = 1;
  int32_t updatePriceDaysCount = 1;
  std::vector<ShopBlock> blocks;
  std::vector<ShopLot> lots;

  int32_t UpdateLotDaysCount() const { return updateLotDaysCount; }
  int32_t UpdatePriceDaysCount() const { return updatePriceDaysCount; }
  const ShopLot* GetLot(const std::string& lotName) const;
  const std::vector<ShopLot>& GetLots() const { return lots; }
  const ShopBlock* GetBlock(const std::string& blockName) const;
  const std::vector<ShopBlock>& GetBlocks() const { return blocks; }
  const ShopBlock* GetBlockByLotName(const std::string& lotName) const;
  std::vector<const ShopLot*> GetLotsInBlock(const std::string& blockId) const;

  // Names the lot (or block) and field of the first problem.
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("updateLotDaysCount", updateLotDaysCount);
    v("updatePriceDaysCount", updatePriceDaysCount);
    v("blocks", blocks);
    v("lots", lots);
  }
};

}  // namespace FENK
