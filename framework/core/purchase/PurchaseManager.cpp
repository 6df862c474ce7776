/*
 * Carries store purchases from delivery to payout and keeps a ledger so that none is lost or paid
 * twice. A delivery is first saved as pending, then either announced to a listener or parked in
 * _temporary until GetTemporaryPurchases is called. Both ways go through MarkGranted, which moves
 * the transaction to the granted list and queues its finish. Update commits the ledger and only
 * then tells the store. Init must run before the store can be used.
 */
#include "framework/core/purchase/PurchaseManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {

void PurchaseManager::Init(engine::StorePurchasing& store) {
  Initialize();
  // Entry starts with the transaction and PurchaseRecord with the product. All are strings, so a
  // swapped order would still compile.
  for (const auto& entry : State.Pending)
    _temporary.push_back({entry.ProductId, entry.TransactionId});
  _store = &store;
  _store->onPurchased = [this](const engine::StoreTransaction& t) { OnStorePurchased(t); };
  _store->onFailed = [this](const std::string& product, const std::string& reason) {
    OnStoreFailed(product, reason);
  };
}

bool PurchaseManager::AcceptLoadedState(const PurchaseLedger& state, std::string& why) {
  for (const auto& entry : state.Pending) {
    // One incomplete entry refuses the whole ledger: the transaction ID is the key for lookups and
    // the product ID says what to pay out.
    if (entry.TransactionId.empty() || entry.ProductId.empty()) {
      why = "a pending purchase without transaction or product id";
      return false;
    }
  }
  return true;
}

void PurchaseManager::RegisterProducts(const std::vector<std::string>& productIds) {
  if (_store) _store->Initialize(productIds);
}

bool PurchaseManager::IsInitialized() const { return _store != nullptr && _store->IsInitialized(); }

std::string PurchaseManager::GetPriceString(const std::string& productId) const {
  return IsInitialized() ? _store->PriceText(productId) : std::string();
}

void PurchaseManager::BuyProduct(const std::string& productId) {
  // A missing store or a refused purchase is reported through the event at once, before this
  // method returns.
  if (_store == nullptr || !_store->Purchase(productId))
    PurchaseFailed.Invoke(productId, "PurchasingUnavailable");
}

std::vector<PurchaseRecord> PurchaseManager::GetTemporaryPurchases() {
  auto handed = std::move(_temporary);
  _temporary.clear();
  // Handing out counts as granting, so the caller must pay out everything it receives; a second
  // call returns nothing.
  for (const auto& record : handed) MarkGranted(record.transactionId);
  return handed;
}

std::vector<PurchaseRecord> PurchaseManager::Pending() const {
  std::vector<PurchaseRecord> out;
  for (const auto& entry : State.Pending) out.push_back({entry.ProductId, entry.TransactionId});
  return out;
}

bool PurchaseManager::IsGranted(const std::string& transactionId) const {
  return std::find(State.Granted.begin(), State.Granted.end(), transactionId) !=
         State.Granted.end();
}

bool PurchaseManager::IsPending(const std::string& transactionId) const {
  return std::any_of(State.Pending.begin(), State.Pending.end(),
                     [&](const auto& e) { return e.TransactionId == transactionId; });
}

void PurchaseManager::OnStorePurchased(const engine::StoreTransaction& transaction) {
  if (IsGranted(transaction.transactionId)) {
    // Delivered again (the store did not hear our finish): already paid out, only finish it.
    engine::Log::Warning("store delivered transaction " + transaction.transactionId +
                         " again; it was granted before");
    FinishLater(transaction.transactionId);
    return;
  }
  // After a restart the entry is already in _temporary from Init; adding it again would pay it
  // twice.
  if (IsPending(transaction.transactionId)) {
    engine::Log::Warning("store delivered transaction " + transaction.transactionId +
                         " again; it is waiting to be granted");
    return;
  }
  State.Pending.push_back({transaction.transactionId, transaction.productId});
  Save(true);
  PurchaseRecord record{transaction.productId, transaction.transactionId};
  if (!OnPurchaseSuccess.HasSubscribers()) {
    // No store model listens (no hub scene): granted when one starts and asks.
    _temporary.push_back(record);
    return;
  }
  // Marked before the event, so a repeat delivery arriving while listeners run is found in Granted
  // and not announced again.
  MarkGranted(transaction.transactionId);
  OnPurchaseSuccess.Invoke(record);
}

void PurchaseManager::OnStoreFailed(const std::string& productId, const std::string& reason) {
  PurchaseFailed.Invoke(productId, reason);
}

void PurchaseManager::MarkGranted(const std::string& transactionId) {
  std::erase_if(State.Pending, [&](const auto& e) { return e.TransactionId == transactionId; });
  State.Granted.push_back(transactionId);
  // The oldest IDs go first: one entry over the limit removes just the front one. GRANTED_KEPT
  // thus sets how far back a repeat delivery is recognised.
  if (State.Granted.size() > GRANTED_KEPT)
    State.Granted.erase(State.Granted.begin(),
                        State.Granted.begin() + (State.Granted.size() - GRANTED_KEPT));
  FinishLater(transactionId);
}

void PurchaseManager::FinishLater(const std::string& transactionId) {
  // A repeat delivery can come before the next Update; the check keeps its finish from being
  // queued twice.
  if (std::find(_toFinish.begin(), _toFinish.end(), transactionId) == _toFinish.end())
    _toFinish.push_back(transactionId);
}

void PurchaseManager::Update(const engine::FrameTime& time) {
  if (_store) _store->Update(time.unscaledDeltaTime);
  if (_toFinish.empty() || _store == nullptr) return;
  // The store hears of a finish only once the ledger without the entry is on disk; the grant
  // itself was committed by the store model's save in the same step.
  Save(false);
  // A failed commit leaves _toFinish as it is, so the next Update tries again.
  if (!SaveDB::WriteToDB()) return;
  for (const auto& id : _toFinish) _store->FinishTransaction(id);
  _toFinish.clear();
}

void PurchaseManager::OnDestroy() {
  if (_store) {
    // Both callbacks captured this, so they are cut before the component goes away.
    _store->onPurchased = nullptr;
    _store->onFailed = nullptr;
  }
}

}  // namespace VARN
