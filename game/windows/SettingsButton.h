#pragma once

#include "engine/ui/Button.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK {

// The HUD's gear: opens the settings window.
class SettingsButton : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "SettingsButton"; }
  engine::Ref<engine::Button> _button;

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
  }

  void Click();

 protected:
  void Start() override;
};

}  // namespace FENK
