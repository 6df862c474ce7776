#pragma once

#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"

namespace VARN {

// The rating prompt: a localised description and the base window's submit and cancel.
class RateUsWindow : public BaseWindow {
 public:
  std::string TypeName() const override { return "RateUsWindow"; }
  static constexpr const char* NAME = "RateUsWindow";

  engine::Ref<LocaleLoader> description;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("description", description);
  }
};

}  // namespace VARN
