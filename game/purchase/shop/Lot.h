#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/helpers/GameItem.h"

namespace FENK {

enum class LotType : int32_t { Bank = 0, Shop = 1 };

// An item a lot grants, with the picture the shop shows for it.
struct Reward {
  VARN::GameItem Name = VARN::GameItem::Empty;
  int32_t Quantity = 0;
  std::string Icon;  // sprite resource path

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Quantity", Quantity);
    v("Icon", Icon);
  }
};

// A lot of the shop table: bought with in-game currency (`Shop`) or with real money (`Bank`,
// sold through the store table's entry of the same name).
struct ShopLot {
  std::string Name;
  LotType Type = LotType::Shop;
  std::string BlockId;
  std::string Icon;  // empty: the first reward's icon
  std::vector<Reward> Rewards;
  VARN::Item Price;         // Shop lots: the currency and the base price
  int32_t QuantityMax = 0;  // purchases allowed per day; 0 = unlimited

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Type", Type);
    v("BlockId", BlockId);
    v("Icon", Icon);
    v("Rewards", Rewards);
    v("Price", Price);
    v("QuantityMax", QuantityMax);
  }
};

// A section of the shop window.
struct ShopBlock {
  std::string Name;
  VARN::Item UpdatePrice;  // kept for content compatibility; nothing reads it
  int32_t UpdatePct = 0;   // percent of the base price added per purchase within a price period

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("UpdatePrice", UpdatePrice);
    v("UpdatePct", UpdatePct);
  }
};

}  // namespace FENK
