/*
 * Splits purchases between two models: lots of type Bank go to the store, the others to the shop.
 * Init creates both models, so it has to run before Start, the lot queries and BuyLot.
 */
#include "game/purchase/MPurchaseMediator.h"

#include "game/economy/database/Databases.h"

namespace FENK {

void MPurchaseMediator::Init() {
  _mShop = std::make_unique<MShop>();
  _mShop->Init();
  _mStoreShop = std::make_unique<MStoreShop>();
  _mStoreShop->Init();
}

void MPurchaseMediator::Start() { _mStoreShop->Start(); }

void MPurchaseMediator::Stop() {
  if (_mStoreShop) _mStoreShop->Stop();
}

void MPurchaseMediator::UpdateTimeState() { _mShop->UpdateTimeState(); }

bool MPurchaseMediator::IsLotPurchased(const std::string& id) const {
  return _mShop->IsLotPurchased(id);
}

ShopLotState MPurchaseMediator::GetLotStateLight(const std::string& id) const {
  return _mShop->GetLotStateLight(id);
}

ShopLotState MPurchaseMediator::GetLotStateFull(const std::string& id) const {
  ShopLotState state = _mShop->GetLotStateFull(id);
  // The price text and product name of a Bank lot come from the store and replace what the shop
  // filled in.
  if (state.Data && state.Data->Type == LotType::Bank) {
    state.Data->PriceString = _mStoreShop->GetLotPrice(id);
    state.Data->ProductName = _mStoreShop->GetLotProductName(id);
  }
  return state;
}

std::vector<ShopLotState> MPurchaseMediator::GetLotsByLotType(LotType lotType) const {
  std::vector<ShopLotState> out;
  for (const auto& lot : Databases::Shop().GetLots())
    if (lot.Type == lotType) out.push_back(GetLotStateFull(lot.Name));
  return out;
}

void MPurchaseMediator::BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete) {
  // The id is copied because the callback may outlive the caller's lot. The shop records the
  // result, failed or not, before the caller hears of it, so onComplete sees updated counters.
  auto record = [this, id = lot.Id, onComplete = std::move(onComplete)](bool result) {
    _mShop->CompletePurchase(id, result);
    if (onComplete) onComplete(result);
  };
  if (lot.Data && lot.Data->Type == LotType::Bank)
    _mStoreShop->BuyLot(lot, record);
  else
    _mShop->BuyLot(lot, record);
}

}  // namespace FENK
