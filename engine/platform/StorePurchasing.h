#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One purchase the store has completed: its own transaction id and the product it sold.
struct StoreTransaction {
  std::string transactionId;
  std::string productId;
};

// The platform's store purchasing service. Outcomes arrive later through the two callbacks,
// on the main thread, from `Update`. A completed transaction stays unfinished, and is delivered
// again after a restart, until `FinishTransaction` acknowledges it: the app calls that only once
// the purchase is granted and committed, so a crash in between never loses what was paid for.
class StorePurchasing {
 public:
  virtual ~StorePurchasing() = default;

  // Registers the products that may be bought; the store answers asynchronously.
  virtual void Initialize(const std::vector<std::string>& productIds) = 0;
  virtual bool IsInitialized() const = 0;
  // The store's localised price of a registered product, or empty.
  virtual std::string PriceText(const std::string& productId) const = 0;
  // Starts a purchase; false when the store refuses at once (not ready, unknown product).
  virtual bool Purchase(const std::string& productId) = 0;
  virtual void FinishTransaction(const std::string& transactionId) = 0;
  // Unscaled seconds since the last call.
  virtual void Update(double seconds) = 0;

  std::function<void(const StoreTransaction&)> onPurchased;
  std::function<void(const std::string& productId, const std::string& reason)> onFailed;

  // The process's store; the sandbox store unless the app sets another. The caller keeps
  // ownership of what it sets; null restores the default.
  static StorePurchasing& Current();
  static void SetCurrent(StorePurchasing* store);
};

}  // namespace engine
