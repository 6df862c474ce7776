/*
 * Sends a tap on the button to the settings window through HudWindows; Start clears older
 * listeners so one tap opens it once.
 */
#include "game/windows/SettingsButton.h"

#include "game/hub/hud/HudWindows.h"
#include "game/windows/SettingsWindow.h"

namespace FENK {

void SettingsButton::Start() {
  if (auto* button = _button.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &SettingsButton::Click);
  }
}

void SettingsButton::Click() { Hub::HudWindows::ShowWindow(SettingsWindow::NAME); }

}  // namespace FENK
