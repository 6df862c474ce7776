#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/StorePurchasing.h"
#include "framework/core/purchase/IPurchaseManager.h"
#include "framework/core/purchase/PurchaseLedger.h"
#include "framework/core/save/SaveComponent.h"

namespace VARN {

// Drives the platform's store and makes a paid purchase reach the player exactly once: a
// completed transaction is written and committed as pending before anyone is told of it, its
// grant is committed together with its removal from the pending list (the store model saves
// right after granting), and only then is the store told it is finished. A crash at any point
// leaves either the pending entry or the finished grant on disk, never neither and never both.
class PurchaseManager : public engine::Component,
                        public IPurchaseManager,
                        private SaveComponent<PurchaseLedger> {
 public:
  static constexpr const char* COMPONENT_NAME = "store_purchases";
  // Granted transactions remembered against a store that delivers one again.
  static constexpr size_t GRANTED_KEPT = 200;

  std::string TypeName() const override { return "PurchaseManager"; }

  // Loads the ledger and connects to the store; the pending purchases of an earlier run are
  // handed out by GetTemporaryPurchases. Call once, with the save store attached.
  void Init(engine::StorePurchasing& store);

  void RegisterProducts(const std::vector<std::string>& productIds) override;
  bool IsInitialized() const override;
  std::string GetPriceString(const std::string& productId) const override;
  void BuyProduct(const std::string& productId) override;
  std::vector<PurchaseRecord> GetTemporaryPurchases() override;

  // Pending purchases (completed by the store, not granted yet), oldest first.
  std::vector<PurchaseRecord> Pending() const;

 protected:
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  std::string ComponentName() const override { return COMPONENT_NAME; }
  PurchaseLedger CreateDefaultState() override { return {}; }
  bool SaveAlways() const override { return true; }
  bool AcceptLoadedState(const PurchaseLedger& state, std::string& why) override;

  void OnStorePurchased(const engine::StoreTransaction& transaction);
  void OnStoreFailed(const std::string& productId, const std::string& reason);
  // Moves the entry from pending to granted in memory; the grant's save commits both.
  void MarkGranted(const std::string& transactionId);
  void FinishLater(const std::string& transactionId);
  bool IsGranted(const std::string& transactionId) const;
  bool IsPending(const std::string& transactionId) const;

  engine::StorePurchasing* _store = nullptr;
  // Pending purchases nobody has been handed yet.
  std::vector<PurchaseRecord> _temporary;
  // Granted transactions whose store finish waits for the grant's commit.
  std::vector<std::string> _toFinish;
};

}  // namespace VARN
