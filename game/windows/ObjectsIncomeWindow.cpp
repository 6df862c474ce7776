/*
 * Fills a container with one row per building and redraws rows as model triggers arrive.
 * Initialize builds the rows from the database and then joins the Model trigger group; OnTrigger
 * finds the rows concerned and has them re-read the model. The _registered flag pairs joining with
 * leaving, whichever way the window ends.
 */
#include "game/windows/ObjectsIncomeWindow.h"

#include "engine/log/Log.h"
#include "game/economy/database/Databases.h"

namespace FENK {

void ObjectsIncomeWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  // A repeated Initialize starts from an empty list; rows whose node is already gone are skipped.
  for (auto& row : _allObjectItems)
    if (auto* view = row.Get()) engine::Object::Destroy(view->GetNode());
  _allObjectItems.clear();
  engine::Node* container = _container.Get();
  if (container == nullptr) {
    engine::Log::Error("ObjectsIncomeWindow: the template has no row container");
    return;
  }
  for (const IncomeObject& object : Databases::Infrastructure().IncomeObjects) {
    std::string error;
    engine::Node* node = engine::Template::Instantiate(_objectIncomeItem, container, &error);
    auto* view = node != nullptr ? node->GetComponent<ObjectIncomePanelView>() : nullptr;
    if (view == nullptr) {
      engine::Log::Error("ObjectsIncomeWindow: the row \"" + _objectIncomeItem +
                         "\" does not build: " + error);
      if (node != nullptr) engine::Object::Destroy(node);
      // The rows share one template, so the next building would fail the same way and log the same
      // error again.
      break;
    }
    node->SetName("Row_" + object.Id);
    view->InitView(object.Id);
    _allObjectItems.emplace_back(view);
  }
  // Initialize may run again on a window still registered, and a second registration would handle
  // triggers twice.
  if (!_registered) {
    VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &ObjectsIncomeWindow::OnTrigger);
    _registered = true;
  }
}

void ObjectsIncomeWindow::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  using VARN::Trigger;
  if (trigger == Trigger::ManagerUpgraded) {
    // A manager changes its building's income: cheap enough to redraw every row.
    for (auto& row : _allObjectItems)
      if (auto* view = row.Get()) view->UpdateView();
    return;
  }
  if (trigger != Trigger::IncomeObjectUnlocked && trigger != Trigger::IncomeObjectUpgraded &&
      trigger != Trigger::IncomeObjectUpgradedSpeed)
    return;
  // The first argument is the building's id; without it no row can be matched.
  if (args.empty()) return;
  for (auto& row : _allObjectItems)
    if (auto* view = row.Get(); view != nullptr && view->Id() == args[0]) view->UpdateView();
}

void ObjectsIncomeWindow::Close(std::function<void()> onClose) {
  BaseWindow::Close(std::move(onClose));
  Unregister();
}

void ObjectsIncomeWindow::OnDestroy() {
  Unregister();
  BaseWindow::OnDestroy();
}

void ObjectsIncomeWindow::Unregister() {
  // Makes the call harmless when repeated: Close, OnDestroy and the destructor can all reach it
  // for one window.
  if (!_registered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &ObjectsIncomeWindow::OnTrigger);
  _registered = false;
}

}  // namespace FENK
