#pragma once
#include <string>
#include <vector>

namespace FENK {

// The store's record, saved under "bank": one entry per completed purchase.
struct StoreShopState {
  std::vector<std::string> Lots;
  bool WasFirstPurchase = false;

  template <class V>
  void Fields(V& v) {
    v("Lots", Lots);
    v("WasFirstPurchase", WasFirstPurchase);
  }
};

}  // namespace FENK
