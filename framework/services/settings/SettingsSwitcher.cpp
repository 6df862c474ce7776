/*
 * Binds one button to a getter and a switch action and shows the getter's answer.
 */
#include "framework/services/settings/SettingsSwitcher.h"

namespace VARN::Settings::UI {

void SettingsSwitcher::SetData(std::function<bool()> isEnabled,
                               std::function<void()> onSwitchState) {
  _isEnabled = std::move(isEnabled);
  _onSwitchState = std::move(onSwitchState);
  ShowState();
}

void SettingsSwitcher::Start() {
  if (engine::Button* button = _button.Get()) {
    // Earlier listeners are dropped so that one click flips once.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &SettingsSwitcher::SwitchState);
  }
}

void SettingsSwitcher::SwitchState() {
  if (_onSwitchState) _onSwitchState();
  // Reads the getter again instead of flipping the display, so a change that did not take effect
  // is not shown.
  ShowState();
}

void SettingsSwitcher::ShowState() {
  // Shows off until a getter is bound.
  bool enabled = _isEnabled && _isEnabled();
  if (engine::Node* on = _on.Get()) on->SetActive(enabled);
  if (engine::Node* off = _off.Get()) off->SetActive(!enabled);
}

}  // namespace VARN::Settings::UI
