#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/purchase/shop/Lot.h"

namespace FENK {

// The store side of a bank lot: what it is sold as and what a purchase grants.
struct StoreLot {
  std::string Name;  // the bank lot's Name in the shop table
  LotType Type = LotType::Bank;
  std::string BlockId;
  std::string Icon;
  std::vector<Reward> Rewards;
  int32_t ProductType = 0;  // kept for content compatibility; nothing reads it
  std::string Price;        // shown while the store gives no price
  std::string IOS;          // the other platform's product id
  std::string Android;      // this platform's product id: the one bought

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Type", Type);
    v("BlockId", BlockId);
    v("Icon", Icon);
    v("Rewards", Rewards);
    v("ProductType", ProductType);
    v("Price", Price);
    v("IOS", IOS);
    v("Android", Android);
  }
};

}  // namespace FENK
