#pragma once
#include <string>
#include <vector>

namespace VARN {

// What the purchase manager keeps in the save store under "store_purchases": completed store
// purchases not granted yet, and the transactions already granted (so that a store delivering
// one again is not paid twice).
struct PurchaseLedger {
  struct Entry {
    std::string TransactionId;
    std::string ProductId;

    template <class V>
    void Fields(V& v) {
      v("TransactionId", TransactionId);
      v("ProductId", ProductId);
    }
  };
  std::vector<Entry> Pending;
  std::vector<std::string> Granted;

  template <class V>
  void Fields(V& v) {
    v("Pending", Pending);
    v("Granted", Granted);
  }
};

}  // namespace VARN
