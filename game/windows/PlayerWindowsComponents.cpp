/*
 * Registers the settings and welcome-back components under the names their templates use. The two
 * offers come from the startup code but are registered here as well, so templates can hold them
 * like the windows and the button.
 */
#include "game/windows/PlayerWindowsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/startup/RateUsOffer.h"
#include "game/startup/WelcomeBackOffer.h"
#include "game/windows/SettingsButton.h"
#include "game/windows/SettingsWindow.h"
#include "game/windows/WelcomeBackWindow.h"

namespace FENK {

void RegisterPlayerWindowsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<WelcomeBackWindow>("WelcomeBackWindow");
  ComponentRegistry::Register<SettingsWindow>("SettingsWindow");
  ComponentRegistry::Register<SettingsButton>("SettingsButton");
  ComponentRegistry::Register<RateUsOffer>("RateUsOffer");
  ComponentRegistry::Register<WelcomeBackOffer>("WelcomeBackOffer");
}

}  // namespace FENK
