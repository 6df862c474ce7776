#pragma once
#include <functional>
#include <memory>

#include "framework/services/rateus/RateUsModel.h"

namespace VARN {

// The rating prompt: reached as Varn::Service()->RateUs. The game decides when to offer it.
class RateUsController {
 public:
  RateUsController();

  const IRateUs& Model() const { return *_model; }
  // Shows "RateUsWindow" unless the player already rated (then `onComplete` runs at once). Its
  // submit rates; `onComplete` runs after the window has closed either way.
  void Show(std::function<void()> onComplete);

 private:
  std::unique_ptr<RateUsModel> _model;
};

}  // namespace VARN
