/*
 * Moves a building from unbuilt to built by following the income model, and pays out its income.
 * Start registers for model triggers and checks the current state once; later triggers for this
 * object lead to the same check, to the button alone, or to a new speed and visual stage. A press
 * on the build button asks the model for an upgrade, and the built look follows from
 * CheckObjectBuilt rather than from the press. Subclasses take over through ReceiveNewSpeed and
 * InitializeNodeSubclass, and call ApplyIncome for each payout.
 */
#include "game/hub/stations/IncomeObjectNode.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/hub/HubContentCheck.h"
#include "game/hub/stations/ICameraFocusArea.h"
#include "game/hub/stations/IIncomeNotification.h"
#include "game/hub/stations/IPurchaseNodeButton.h"

namespace FENK::Hub {

IncomeObjectNode::~IncomeObjectNode() {
  // The bus outlives every scene, and a scene torn down with its engine runs no OnDestroy.
  if (_registered)
    VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &IncomeObjectNode::OnTrigger);
}

void IncomeObjectNode::Awake() {
  // A building the database does not know would never build and never pay: say which one, and
  // leave it out so the rest of the hub runs.
  if (!incomeObjectId.empty() &&
      Databases::Infrastructure().GetIncomeObject(incomeObjectId) == nullptr) {
    HubContentCheck::Refuse(*GetNode(), "income object", incomeObjectId,
                            "the infrastructure database has no such income object");
    _skipped = true;
  }
}

void IncomeObjectNode::Start() {
  // A refused node stops before registering, so no trigger ever reaches it.
  if (_skipped) {
    SetEnabled(false);
    return;
  }
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &IncomeObjectNode::OnTrigger);
  _registered = true;
  // The object may already be built when the scene starts, and then no trigger would announce it.
  CheckObjectBuilt();
}

void IncomeObjectNode::OnDestroy() {
  if (_registered)
    VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &IncomeObjectNode::OnTrigger);
  // Cleared so that the destructor does not unregister a second time.
  _registered = false;
  if (IPurchaseNodeButton* button = Button(); button != nullptr && _buttonSubscribed)
    button->OnPurchaseCommand.Remove(this, &IncomeObjectNode::OnPurchase);
}

IPurchaseNodeButton* IncomeObjectNode::Button() const {
  engine::Node* node = purchaseButton.Get();
  if (node == nullptr) return nullptr;
  // The button is found by its interface, so any component class that implements it will do. The
  // first live match wins, and callers must handle null when there is none.
  for (const auto& c : node->Components())
    if (!c->IsDestroyed())
      if (auto* button = dynamic_cast<IPurchaseNodeButton*>(c.get())) return button;
  return nullptr;
}

void IncomeObjectNode::ShowUnbuilt(bool show) {
  if (engine::Node* lot = unbuiltVisual.Get()) lot->SetActive(show);
}

void IncomeObjectNode::CheckObjectBuilt() {
  // Being built is final here: later upgrade triggers stop at _initialized, which keeps the
  // subclass set-up to a single run. A missing controller just leaves the node as it is until the
  // next trigger.
  if (_initialized || incomeObjectId.empty() || Game::IncomeObjects == nullptr) return;
  if (engine::Node* button = purchaseButton.Get()) button->SetActive(true);
  // This method runs again on each upgrade trigger while the object is unbuilt; the flag keeps one
  // press from buying twice.
  if (IPurchaseNodeButton* button = Button(); button != nullptr && !_buttonSubscribed) {
    button->OnPurchaseCommand.Add(this, &IncomeObjectNode::OnPurchase);
    _buttonSubscribed = true;
  }
  const IIncomeObjects& model = Game::IncomeObjects->Model();
  if (model.IsBuilt(incomeObjectId)) {
    ObjectState state = model.GetStateWithUpgradeSpeedData(incomeObjectId);
    // Set ahead of the calls below, so the subclass hooks already see IsBuilt() as true and a
    // nested check returns at once.
    _initialized = true;
    ShowUnbuilt(false);
    if (IPurchaseNodeButton* button = Button()) button->DisablePurchase();
    if (engine::Node* area = focusArea.Get()) {
      for (const auto& c : area->Components())
        if (auto* focus = dynamic_cast<ICameraFocusArea*>(c.get()))
          focus->SetObjectId(incomeObjectId);
    }
    EnableVisuals();
    // The speed goes first, so a subclass knows its cycle length by the time it is initialized.
    // Without state data that call is skipped and the set-up still runs.
    if (state.Data) ReceiveNewSpeed(state.Data->Speed);
    InitializeNodeSubclass();
  } else {
    CheckPurchaseButton();
    ShowUnbuilt(true);
    if (IncomeObjectVisuals* v = visuals.Get()) v->SetVisualLevel(-1);
  }
}

void IncomeObjectNode::CheckPurchaseButton(const ObjectState* freshState) {
  if (incomeObjectId.empty() || Game::IncomeObjects == nullptr) return;
  IPurchaseNodeButton* button = Button();
  if (button == nullptr) return;
  const IIncomeObjects& model = Game::IncomeObjects->Model();
  // Only an object that is unlocked and not yet built is for sale; in the other cases the offer is
  // withdrawn.
  if (!model.IsUnlocked(incomeObjectId) || model.IsBuilt(incomeObjectId)) {
    button->DisablePurchase();
    return;
  }
  // A caller that already holds the state can pass it in to save the lookup; the build price is
  // read from its IncomeUpgradeCost.
  ObjectState state = freshState != nullptr ? *freshState : model.GetStateFull(incomeObjectId);
  if (state.Data) button->EnablePurchase(state.Data->IncomeUpgradeCost);
}

void IncomeObjectNode::EnableVisuals() {
  if (Game::IncomeObjects == nullptr) return;
  ObjectState state = Game::IncomeObjects->Model().GetStateWithUpgradeSpeedData(incomeObjectId);
  if (IncomeObjectVisuals* v = visuals.Get(); v != nullptr && state.Data)
    v->SetVisualLevel(state.Data->VisualStateNext);
}

void IncomeObjectNode::UpgradeVisuals() {
  if (IncomeObjectVisuals* v = visuals.Get()) v->UpgradeVisuals();
}

void IncomeObjectNode::OnPurchase() {
  if (Game::IncomeObjects == nullptr) return;
  Game::IncomeObjects->MutableModel().Upgrade(incomeObjectId);
  // Withdrawn whatever the outcome: a built object keeps no button, and a refused one is offered
  // afresh at its current price.
  if (IPurchaseNodeButton* button = Button()) button->DisablePurchase();
  // A refused purchase (too little money) leaves the object unbuilt: offer it again.
  if (!Game::IncomeObjects->Model().IsBuilt(incomeObjectId)) CheckPurchaseButton();
}

void IncomeObjectNode::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  // Model triggers reach every registered node, and the first argument names the object they
  // concern. A trigger without arguments is ignored.
  if (args.empty() || args[0] != incomeObjectId) return;
  switch (trigger) {
    case VARN::Trigger::IncomeObjectUpgraded:
      CheckObjectBuilt();
      break;
    case VARN::Trigger::IncomeObjectUnlocked:
      CheckPurchaseButton();
      break;
    case VARN::Trigger::IncomeObjectUpgradedSpeed: {
      if (Game::IncomeObjects == nullptr) break;
      ObjectState state = Game::IncomeObjects->Model().GetStateWithUpgradeSpeedData(incomeObjectId);
      if (!state.Data) break;
      // The visuals change only when the stage does: states 1 and 2 show level 2, while 2 and 2
      // leave the building alone. The speed is passed on in both cases.
      if (state.Data->VisualState != state.Data->VisualStateNext)
        if (IncomeObjectVisuals* v = visuals.Get()) v->SetVisualLevel(state.Data->VisualStateNext);
      ReceiveNewSpeed(state.Data->Speed);
      break;
    }
    default:
      break;
  }
}

engine::BigInteger IncomeObjectNode::ApplyIncome() {
  if (Game::IncomeObjects == nullptr) return engine::BigInteger(0);
  // The income is credited before the notification is attempted, so a template that fails to load
  // costs only the display.
  engine::BigInteger amount = Game::IncomeObjects->EnrollIncomeObject(incomeObjectId);
  if (!incomeNotification.empty()) {
    // The note hangs under the topmost node instead of the building, so it does not inherit the
    // building's scale or rotation.
    engine::Node* top = GetNode();
    while (top->Parent() != nullptr) top = top->Parent();
    std::string error;
    if (engine::Node* note = engine::Template::Instantiate(incomeNotification, top, &error)) {
      // A world position works as a local one here as long as the topmost node itself sits
      // unmoved, unrotated and unscaled.
      note->localPosition = GetNode()->WorldPosition();
      for (const auto& c : note->Components())
        if (auto* n = dynamic_cast<IIncomeNotification*>(c.get()))
          n->Initialize(BigIntegerExtension::ToFormatString(amount));
    }
  }
  return amount;
}

}  // namespace FENK::Hub
