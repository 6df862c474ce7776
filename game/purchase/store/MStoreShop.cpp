/*
 * Carries a real-money purchase from the buy request to the reward. Start registers the store
 * table's product ids and listens to the purchase manager; BuyLot hands over a product and keeps
 * the caller's callback until one of the two event handlers takes it. On success the handler
 * records the lot, grants the rewards and asks for a save before it answers. Purchases completed
 * earlier go through that same handler during Start.
 */
#include "game/purchase/store/MStoreShop.h"

#include "engine/log/Log.h"
#include "engine/platform/SandboxStore.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/player/PlayerController.h"
#include "game/purchase/SystemMessages.h"

namespace FENK {
namespace {

// "$4.99" or "4,99 €" as cents; -1 when the text has no price with two decimals.
int Cents(const std::string& text) {
  // afterSeparator stays -1 until the first separator that follows a digit, then counts decimals.
  // "$4.99" gives 499; "$5" never leaves -1 and "1,299.00" counts five, so both return -1.
  int cents = 0, digits = 0, afterSeparator = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // Lets in eight digits at most, so cents cannot exceed 99999999 and stays within int.
      if (digits++ > 7) return -1;
      cents = cents * 10 + (c - '0');
      if (afterSeparator >= 0) ++afterSeparator;
    } else if ((c == '.' || c == ',') && digits > 0 && afterSeparator < 0) {
      afterSeparator = 0;
    }
  }
  return afterSeparator == 2 ? cents : -1;
}

// The desktop's sandbox store has no catalogue of its own: it sells at the table's prices, as
// a real store sells at the prices entered for the products.
void PriceSandbox() {
  auto* sandbox = dynamic_cast<engine::SandboxStore*>(&engine::StorePurchasing::Current());
  if (sandbox == nullptr) return;
  for (const StoreLot& lot : Databases::StoreShop().GetLots())
    if (int cents = Cents(lot.Price); cents >= 0) sandbox->SetPriceCents(lot.Android, cents);
}

VARN::IPurchaseManager* PurchaseManagerOfCore() {
  VARN::VarnCore* core = VARN::Varn::Core();
  return core ? core->Purchase : nullptr;
}

}  // namespace

MStoreShop::~MStoreShop() { Stop(); }

void MStoreShop::Init() { Initialize(); }

void MStoreShop::Start() {
  _manager = PurchaseManagerOfCore();
  if (_manager == nullptr) return;
  PriceSandbox();
  _manager->RegisterProducts(Databases::StoreShop().ProductIds());
  _manager->OnPurchaseSuccess.Add(this, &MStoreShop::OnPurchaseSuccess);
  _manager->PurchaseFailed.Add(this, &MStoreShop::OnPurchaseFailed);
  // Unless BuyLot ran before Start, no callback is waiting here, and these purchases are granted
  // without an answer to anyone.
  for (const auto& record : _manager->GetTemporaryPurchases()) OnPurchaseSuccess(record);
}

void MStoreShop::Stop() {
  if (_manager == nullptr) return;
  _manager->OnPurchaseSuccess.Remove(this, &MStoreShop::OnPurchaseSuccess);
  _manager->PurchaseFailed.Remove(this, &MStoreShop::OnPurchaseFailed);
  // Makes a repeated Stop return at once, so the destructor can follow an explicit call.
  _manager = nullptr;
}

std::string MStoreShop::GetLotPrice(const std::string& id) const {
  const StoreLot* lot = Databases::StoreShop().GetLot(id);
  if (lot == nullptr) return {};
  VARN::IPurchaseManager* manager = PurchaseManagerOfCore();
  std::string price;
  // The store's own price is preferred once the manager is ready; an empty answer falls back on
  // the table's text.
  if (manager != nullptr && manager->IsInitialized()) price = manager->GetPriceString(lot->Android);
  return price.empty() ? lot->Price : price;
}

std::string MStoreShop::GetLotProductName(const std::string& id) const {
  return StoreShopDb::GetLotProductName(Databases::StoreShop().GetLot(id));
}

void MStoreShop::BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete) {
  if (!SystemMessages::IsOnline()) {
    SystemMessages::Show("noconnection", [onComplete] {
      if (onComplete) onComplete(false);
    });
    return;
  }
  // A copy without Data gives an empty product, which IsExistProduct refuses below.
  const std::string product = lot.Data ? lot.Data->ProductName : std::string();
  VARN::IPurchaseManager* manager = PurchaseManagerOfCore();
  if (manager == nullptr || !Databases::StoreShop().IsExistProduct(product)) {
    engine::Log::Warning("store: lot \"" + lot.Id + "\" has no product to buy");
    if (onComplete) onComplete(false);
    return;
  }
  // One purchase is tracked at a time: a second start replaces the first's callback.
  _onComplete = std::move(onComplete);
  // Comes after the callback is stored, so even an answer given during this call would find it.
  manager->BuyProduct(product);
}

void MStoreShop::OnPurchaseSuccess(const VARN::PurchaseRecord& record) {
  const StoreLot* lot = Databases::StoreShop().GetLotByProductName(record.productId);
  // Taken and cleared before anything else runs, so a callback that starts another purchase can
  // store its own without having it wiped here.
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  if (lot == nullptr) {
    engine::Log::Warning("store: completed purchase of unknown product \"" + record.productId +
                         "\" (transaction " + record.transactionId + "); nothing granted");
    if (callback) callback(false);
    return;
  }
  State.Lots.push_back(lot->Name);
  for (const auto& reward : lot->Rewards)
    if (Game::Player == nullptr ||
        !Game::Player->ChangeItemCount(reward.Name, reward.Quantity, "store", lot->Name))
      engine::Log::Error("store: reward of \"" + lot->Name + "\" could not be granted");
  // Requested before the caller hears of success, so the record and its rewards do not wait for
  // some later save.
  if (VARN::VarnCore* core = VARN::Varn::Core()) core->Save(true, false);
  if (callback) callback(true);
}

void MStoreShop::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  engine::Log::Warning("store: purchase of \"" + productId + "\" failed: " + reason);
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  // The caller gets its false once the message shows or closes, or at once when no window can be
  // shown.
  SystemMessages::Show("purchasefailed", [callback] {
    if (callback) callback(false);
  });
}

}  // namespace FENK
