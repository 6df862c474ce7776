#include "game/purchase/PurchaseController.h"

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/purchase/MPurchaseMediator.h"

namespace FENK {

PurchaseController::PurchaseController() : _mPurchase(std::make_unique<MPurchaseMediator>()) {}

PurchaseController::~PurchaseController() {
  if (Game::Purchase == this) Game::Purchase = nullptr;
}

IPurchase& PurchaseController::Model() { return *_mPurchase; }

void PurchaseController::Awake() {
  _mPurchase->Init();
  Game::Purchase = this;
}

void PurchaseController::Start() {
  _mPurchase->Start();
  VARN::Varn::OnUpdateOneMinute.Add(this, &PurchaseController::OnOneMinute);
  _started = true;
}

void PurchaseController::OnDestroy() {
  if (_started) VARN::Varn::OnUpdateOneMinute.Remove(this, &PurchaseController::OnOneMinute);
  _mPurchase->Stop();
  if (Game::Purchase == this) Game::Purchase = nullptr;
}

void PurchaseController::OnOneMinute() { _mPurchase->UpdateTimeState(); }

void PurchaseController::BuyLot(const ShopLotState& lot, std::function<void(bool)> onComplete) {
  _mPurchase->BuyLot(lot, std::move(onComplete));
}

void PurchaseController::ShowShopWindow() {
  _mPurchase->UpdateTimeState();
  _mPurchase->SetIsOffersUpdated(false);
  _mPurchase->SetShowed(true);
  engine::Log::Warning(std::string("Cannot show ") + SHOP_WINDOW + ": no windows manager");
  _mPurchase->SetShowed(false);
}

}  // namespace FENK
