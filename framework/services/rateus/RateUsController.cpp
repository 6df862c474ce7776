/*
 * Offers the rating window and ties its submit to the model and its closing to the caller's
 * callback.
 */
#include "framework/services/rateus/RateUsController.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/rateus/RateUsWindow.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"

namespace VARN {

RateUsController::RateUsController() : _model(std::make_unique<RateUsModel>()) {
  _model->Initialize();
}

void RateUsController::Show(std::function<void()> onComplete) {
  VarnService* service = Varn::Service();
  // With no window to show, the caller still gets its callback, so a flow waiting on it goes on.
  if (_model->IsRate() || service == nullptr || service->Windows == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  auto options = std::make_shared<Options>();
  // The submit action keeps this raw pointer, so the controller must outlive the window.
  RateUsModel* model = _model.get();
  options->ExecuteOnSubmitActionWindow = [model] { model->TryRate(); };
  options->ExecuteOnClosedWindow = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  };
  service->Windows->ShowWindow(RateUsWindow::NAME, options);
}

}  // namespace VARN
