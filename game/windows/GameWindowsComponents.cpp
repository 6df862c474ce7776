/*
 * Ties the component classes of the game windows to the strings their templates know them by, in
 * one call and with no state kept here. A window and the views placed inside it are registered
 * side by side, because a window's template can name both.
 */
#include "game/windows/GameWindowsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/windows/ManagerPreview.h"
#include "game/windows/ObjectIncomePanelView.h"
#include "game/windows/ObjectsIncomeWindow.h"
#include "game/windows/RewardWindow.h"
#include "game/windows/SliderView.h"
#include "game/windows/SliderWithTimerView.h"
#include "game/windows/TimerView.h"
#include "game/windows/TransportPanelView.h"
#include "game/windows/TransportWindow.h"
#include "game/windows/UpgradeManagerWindow.h"
#include "game/windows/UpgradeObjectIncomePanel.h"
#include "game/windows/UpgradeObjectSpeedPanel.h"
#include "game/windows/UpgradeObjectWindow.h"

namespace FENK {

// Classes from nested namespaces go in under their bare names, so ManagerPreview is not prefixed
// with Managers::UI. Each string is a contract with the templates: a class can be renamed or moved
// freely while its string stays, but changing the string means changing the templates too.
void RegisterGameWindowsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<SliderView>("SliderView");
  ComponentRegistry::Register<TimerView>("TimerView");
  ComponentRegistry::Register<SliderWithTimerView>("SliderWithTimerView");
  ComponentRegistry::Register<Managers::UI::ManagerPreview>("ManagerPreview");
  ComponentRegistry::Register<UpgradeObjectIncomePanel>("UpgradeObjectIncomePanel");
  ComponentRegistry::Register<UpgradeObjectSpeedPanel>("UpgradeObjectSpeedPanel");
  ComponentRegistry::Register<UpgradeObjectWindow>("UpgradeObjectWindow");
  ComponentRegistry::Register<ObjectIncomePanelView>("ObjectIncomePanelView");
  ComponentRegistry::Register<ObjectsIncomeWindow>("ObjectsIncomeWindow");
  ComponentRegistry::Register<TransportUI::TransportPanelView>("TransportPanelView");
  ComponentRegistry::Register<TransportUI::TransportWindow>("TransportWindow");
  ComponentRegistry::Register<Managers::UI::UpgradeManagerWindow>("UpgradeManagerWindow");
  ComponentRegistry::Register<RewardWindow>("RewardWindow");
}

}  // namespace FENK
