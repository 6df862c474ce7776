/*
 * Ties the purchase model to the life of a scene object. Awake initialises the mediator before
 * publishing the controller, Start subscribes the minute tick, and OnDestroy undoes both.
 * Purchases pass straight to the mediator, while opening the window also tracks whether the shop
 * is showing.
 */
#include "game/purchase/PurchaseController.h"

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "game/Game.h"
#include "game/purchase/MPurchaseMediator.h"

namespace FENK {

PurchaseController::PurchaseController() : _mPurchase(std::make_unique<MPurchaseMediator>()) {}

PurchaseController::~PurchaseController() {
  // Only the controller still entered clears the pointer, so one destroyed late cannot wipe out
  // its successor's entry.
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
  VARN::VarnService* service = VARN::Varn::Service();
  if (service == nullptr || service->Windows == nullptr) {
    engine::Log::Warning(std::string("Cannot show ") + SHOP_WINDOW + ": no windows service");
    return;
  }
  // Set only after the services check: closing the window is what resets it, so without a window
  // it would stay true.
  _mPurchase->SetShowed(true);
  auto options = std::make_shared<VARN::Options>();
  // The close callback may run after this controller is gone, so it asks the Ref before touching
  // the mediator.
  engine::Ref<PurchaseController> self(this);
  options->ExecuteOnClosedWindow = [self] {
    if (PurchaseController* controller = self.Get()) controller->_mPurchase->SetShowed(false);
  };
  service->Windows->ShowWindow(SHOP_WINDOW, options);
}

}  // namespace FENK
