/*
 * Draws one building's row and passes its taps to the income objects controller. InitView ties the
 * row to a building id, fills the parts that never change with state, and hooks the buttons.
 * UpdateView then re-reads the model and can be called any number of times; ObjectsIncomeWindow
 * does so when a trigger concerns the row. The click handlers change no visuals of the row's state
 * themselves, they rely on that trigger.
 */
#include "game/windows/ObjectIncomePanelView.h"

#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/camera/CameraController.h"
#include "game/windows/PurchaseFeedback.h"
#include "game/windows/UnlockText.h"
#include "game/windows/UpgradeObjectWindow.h"

namespace FENK {

void ObjectIncomePanelView::InitView(const std::string& id) {
  _id = id;
  if (auto* label = _name.Get()) label->Fill("str_object_income_" + id + "_name");
  if (auto* label = _description.Get()) label->Fill("str_object_income_" + id + "_desc");
  if (auto* icon = _icon.Get()) icon->sprite = UpgradeObjectWindow::GroupIcon(id);
  UpdateView();
  if (auto* button = _unlockButton.Get()) {
    // Clearing first means a second InitView on the same row does not make one tap buy twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &ObjectIncomePanelView::OnUnlockClicked);
  }
  if (auto* button = _openButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &ObjectIncomePanelView::OnOpenClicked);
  }
}

void ObjectIncomePanelView::OnOpenClicked() {
  // Checked against the model at the moment of the tap, as the button's state dates from the last
  // UpdateView.
  if (Game::IncomeObjects == nullptr || !Game::IncomeObjects->Model().IsBuilt(_id)) return;
  // The window's arrows move the camera from building to building; opening from the list starts
  // that walk at this one.
  if (auto* camera = MyGame::Hub::CameraController::Instance) camera->ApplyFocus(_id);
  Game::IncomeObjects->ShowIncomeObjectWindow(_id, nullptr);
}

void ObjectIncomePanelView::OnUnlockClicked() {
  // Buying an unlocked lot builds it; the row turns into a built row through the trigger.
  const bool bought = Game::IncomeObjects != nullptr && Game::IncomeObjects->Upgrade(_id);
  // Runs for a refused purchase as well, including when there is no controller; a null button or
  // switcher is accepted there.
  PurchaseFeedback::Play(bought, _unlockButton ? _unlockButton->GetNode() : nullptr,
                         _buttonSwitcher.Get(), "purchase");
}

void ObjectIncomePanelView::UpdateView() {
  if (Game::IncomeObjects == nullptr) return;
  const IIncomeObjects& model = Game::IncomeObjects->Model();
  const bool built = model.IsBuilt(_id);
  const bool unlocked = model.IsUnlocked(_id);
  // The two nodes are not opposites: _unlocked follows built, not unlocked. A lot that is unlocked
  // but not built hides both and shows the unlock button alone.
  if (auto* node = _locked.Get()) node->SetActive(!unlocked);
  if (auto* button = _unlockButton.Get()) button->GetNode()->SetActive(unlocked && !built);
  if (auto* node = _unlocked.Get()) node->SetActive(built);
  if (auto* button = _openButton.Get()) button->SetInteractable(built);
  if (unlocked) {
    ObjectState state = model.GetStateFull(_id);
    // Without data the row keeps its earlier texts, though the right nodes are already switched.
    if (!state.Data) return;
    if (!built) {
      // An unbuilt lot's price is its income upgrade cost, since buying it goes through the same
      // Upgrade call. The label gets the shortened form and the switcher the full number.
      if (auto* label = _unlockCost.Get())
        label->text = BigIntegerExtension::ToFormatString(state.Data->IncomeUpgradeCost);
      if (auto* switcher = _buttonSwitcher.Get())
        switcher->Initialize(state.Data->IncomeUpgradeCost.ToString());
    } else {
      if (auto* label = _level.Get())
        label->Fill("str_level_abbreviated", {std::to_string(state.Level)});
      if (auto* label = _income.Get())
        label->Fill("str_income_per_minute",
                    {BigIntegerExtension::ToFormatString(state.Data->Income)});
    }
    return;
  }
  const IncomeObject* object = Databases::Infrastructure().GetIncomeObject(_id);
  // Just the first condition is named, even when the building has several.
  if (object == nullptr || object->UnlockConditions.empty()) return;
  if (auto* label = _unlockDescription.Get())
    label->Fill("str_unlock_object_desc", {UnlockText::Of(object->UnlockConditions[0])});
}

}  // namespace FENK
