#pragma once
#include <functional>
#include <memory>

#include "framework/services/gdpr/GDPRModel.h"

namespace VARN {

// The data-protection consent: reached as Varn::Service()->GDPR.
class GDPRController {
 public:
  GDPRController();

  const IGDPR& Model() const { return *_model; }
  // Shows "GDPRWindow" with the terms-of-use and privacy links of the global settings. However
  // the window closes, consent is recorded and committed before `onComplete` runs.
  void Show(std::function<void()> onComplete);
  void SetStateWasFirstLauched() { _model->SetStateWasFirstLauched(); }

 private:
  std::unique_ptr<GDPRModel> _model;
};

}  // namespace VARN
