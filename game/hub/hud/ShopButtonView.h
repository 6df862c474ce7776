#pragma once
#include "engine/ui/Button.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub {

// The HUD's shop button: opens the shop window through the scene's purchase controller.
class ShopButtonView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ShopButtonView"; }

  engine::Ref<engine::Button> _button;

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClick();
  bool _hooked = false;
};

}  // namespace FENK::Hub
