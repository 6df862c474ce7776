#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace VARN {

// A purchase the store completed, as the game's store model hears of it.
struct PurchaseRecord {
  // The store's product id ("definition id") of what was sold.
  std::string productId;
  std::string transactionId;
};

// The framework's door to the platform's store purchasing service.
class IPurchaseManager {
 public:
  virtual ~IPurchaseManager() = default;

  // The products the game sells; call once the store table is known.
  virtual void RegisterProducts(const std::vector<std::string>& productIds) = 0;
  // True once the store purchasing service is ready.
  virtual bool IsInitialized() const = 0;
  // The store's localised price of the product, or an empty text.
  virtual std::string GetPriceString(const std::string& productId) const = 0;
  // Starts a store purchase; its outcome arrives later as one of the two events.
  virtual void BuyProduct(const std::string& productId) = 0;
  // Purchases the store completed while nothing listened (also those of an earlier run that
  // were never granted); each is handed out once.
  virtual std::vector<PurchaseRecord> GetTemporaryPurchases() = 0;

  engine::Event<const PurchaseRecord&> OnPurchaseSuccess;
  // The product and the store's reason.
  engine::Event<const std::string&, const std::string&> PurchaseFailed;
};

}  // namespace VARN
