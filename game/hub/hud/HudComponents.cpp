/*
 * Binds each HUD component class to a text name in the engine's component registry. The work is a
 * single run of registrations that creates no components itself. Scenes and templates that use
 * these names need it to have run before they are loaded.
 */
#include "game/hub/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hub/hud/BottomPanelBehaviour.h"
#include "game/hub/hud/CoinsPanel.h"
#include "game/hub/hud/CounterDigits.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"
#include "game/hub/hud/DoubleIncomeButton.h"
#include "game/hub/hud/HardCurrencyPanel.h"
#include "game/hub/hud/HubSounds.h"
#include "game/hub/hud/IncomeNotification.h"
#include "game/hub/hud/InterfaceBehaviour.h"
#include "game/hub/hud/PurchaseButtonView.h"
#include "game/hub/hud/PurchaseNodeButton.h"
#include "game/hub/hud/ShopButtonView.h"
#include "game/hub/hud/SoftCurrencyPanel.h"
#include "game/hub/hud/TokensPanel.h"
#include "game/hub/hud/TopPanelBehaviour.h"
#include "game/hub/hud/WorldAnchor.h"

namespace FENK::Hub {

void RegisterHudComponents() {
  using engine::ComponentRegistry;
  // The string, not the C++ type, is the registered key, so renaming a class leaves the key alone,
  // while changing the string affects data that uses the old name.
  ComponentRegistry::Register<InterfaceBehaviour>("InterfaceBehaviour");
  ComponentRegistry::Register<TopPanelBehaviour>("TopPanelBehaviour");
  ComponentRegistry::Register<BottomPanelBehaviour>("BottomPanelBehaviour");
  // Player::UI is found in the enclosing FENK namespace, whereas the plain UI prefix further down
  // means FENK::Hub::UI; the two are not interchangeable.
  ComponentRegistry::Register<Player::UI::SoftCurrencyPanel>("SoftCurrencyPanel");
  ComponentRegistry::Register<Player::UI::HardCurrencyPanel>("HardCurrencyPanel");
  ComponentRegistry::Register<Player::UI::CoinsPanel>("CoinsPanel");
  ComponentRegistry::Register<Player::UI::TokensPanel>("TokensPanel");
  ComponentRegistry::Register<CurrencyButtonSwitcher>("CurrencyButtonSwitcher");
  ComponentRegistry::Register<HubSounds>("HubSounds");
  ComponentRegistry::Register<UI::PurchaseNodeButton>("PurchaseNodeButton");
  ComponentRegistry::Register<UI::PurchaseButtonView>("PurchaseButtonView");
  ComponentRegistry::Register<UI::IncomeNotification>("IncomeNotification");
  ComponentRegistry::Register<UI::WorldAnchor>("WorldAnchor");
  ComponentRegistry::Register<CustomComponents::CounterDigits>("CounterDigits");
  ComponentRegistry::Register<ShopButtonView>("ShopButtonView");
  ComponentRegistry::Register<DoubleIncomeButton>("DoubleIncomeButton");
}

}  // namespace FENK::Hub
