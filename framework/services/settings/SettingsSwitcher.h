#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN::Settings::UI {

// One on/off control of a settings screen: the button flips the switch, `_on` or `_off`
// shows its state. Bind it with SetData(model's getter, controller's switch).
class SettingsSwitcher : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "SettingsSwitcher"; }

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Node> _on;
  engine::Ref<engine::Node> _off;

  void SetData(std::function<bool()> isEnabled, std::function<void()> onSwitchState);
  void SwitchState();

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
    v("_on", _on);
    v("_off", _off);
  }

 protected:
  void Start() override;

 private:
  void ShowState();
  std::function<bool()> _isEnabled;
  std::function<void()> _onSwitchState;
};

}  // namespace VARN::Settings::UI
