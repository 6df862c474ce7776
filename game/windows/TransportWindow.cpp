/*
 * Builds one row per transport in the database from a single row template, then keeps those rows
 * current from model triggers. Initialize discards the rows of an earlier showing, creates new
 * ones and subscribes to the bus; OnTrigger picks the rows to refresh by the first trigger
 * argument. Close, OnDestroy and the destructor all end the subscription through Unregister, with
 * _registered making repeated calls harmless.
 */
#include "game/windows/TransportWindow.h"

#include "engine/log/Log.h"
#include "game/economy/database/Databases.h"

namespace FENK::TransportUI {

void TransportWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  // Rows of an earlier Initialize are still under the container, so their nodes are destroyed
  // while the list can still reach them; clearing it first would leave them on screen beside the
  // new ones.
  for (auto& row : _allTransportItems)
    if (auto* view = row.Get()) engine::Object::Destroy(view->GetNode());
  _allTransportItems.clear();
  engine::Node* container = _container.Get();
  if (container == nullptr) {
    engine::Log::Error("TransportWindow: the template has no row container");
    return;
  }
  for (const ::FENK::Transport& transport : Databases::Infrastructure().Transport) {
    std::string error;
    engine::Node* node = engine::Template::Instantiate(_transportItem, container, &error);
    auto* view = node != nullptr ? node->GetComponent<TransportPanelView>() : nullptr;
    // One template path serves every row, so the loop stops at the first failure instead of
    // logging the same error per transport. A node that lacks the view component is destroyed;
    // rows already built stay.
    if (view == nullptr) {
      engine::Log::Error("TransportWindow: the row \"" + _transportItem +
                         "\" does not build: " + error);
      if (node != nullptr) engine::Object::Destroy(node);
      break;
    }
    node->SetName("Row_" + transport.Id);
    view->InitView(transport.Id);
    _allTransportItems.emplace_back(view);
  }
  if (!_registered) {
    VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &TransportWindow::OnTrigger);
    _registered = true;
  }
}

void TransportWindow::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  using VARN::Trigger;
  if (args.empty()) return;
  const bool byId =
      trigger == Trigger::TransportUnitUpgraded || trigger == Trigger::TransportUnitUnlocked;
  const bool byManager = trigger == Trigger::ManagerUpgraded;
  if (!byId && !byManager) return;
  for (auto& row : _allTransportItems) {
    auto* view = row.Get();
    if (view == nullptr) continue;
    // The argument is a transport id for the two unit triggers and a manager id for
    // ManagerUpgraded, so it is compared with a different property of the row in each case.
    if ((byId && view->Id() == args[0]) || (byManager && view->ManagerId() == args[0]))
      view->UpdateView();
  }
}

void TransportWindow::Close(std::function<void()> onClose) {
  BaseWindow::Close(std::move(onClose));
  Unregister();
}

void TransportWindow::OnDestroy() {
  Unregister();
  BaseWindow::OnDestroy();
}

void TransportWindow::Unregister() {
  if (!_registered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &TransportWindow::OnTrigger);
  _registered = false;
}

}  // namespace FENK::TransportUI
