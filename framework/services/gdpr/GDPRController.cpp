/*
 * Packs the link actions and a closing callback into window options and hands them to the windows
 * manager. Closing the window marks consent in the model first and then calls the caller's
 * completion; with no manager the completion runs at once.
 */
#include "framework/services/gdpr/GDPRController.h"

#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/gdpr/GDPRWindow.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"

namespace VARN {

GDPRController::GDPRController() : _model(std::make_unique<GDPRModel>()) { _model->Initialize(); }

void GDPRController::Show(std::function<void()> onComplete) {
  GDPRWindow::Data data;
  // The core is looked up when the link is clicked, not when the window is shown.
  data.TermsOfUseAction = [] {
    if (VarnCore* core = Varn::Core()) Varn::OpenURL(core->Settings()->TermsOfUseLink());
  };
  data.PrivacyPolicyAction = [] {
    if (VarnCore* core = Varn::Core()) Varn::OpenURL(core->Settings()->PrivacyPolicyLink());
  };
  auto options = std::make_shared<Options>();
  options->Data = data;
  // The closing callback keeps this raw pointer, so the controller must outlive the window.
  GDPRModel* model = _model.get();
  options->ExecuteOnClosedWindow = [model, onComplete] {
    model->SetStateApplied();
    if (onComplete) onComplete();
  };
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Windows == nullptr) {
    // Nobody could be asked: start-up goes on, and since nothing was accepted the question
    // comes again at the next start.
    Varn::LogWarning("Consent cannot be asked: no windows manager");
    if (onComplete) onComplete();
    return;
  }
  service->Windows->ShowWindow(GDPRWindow::NAME, options);
}

}  // namespace VARN
