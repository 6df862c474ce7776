/*
 * Draws one transport line from the transport model and the infrastructure tables. InitView ties
 * the panel to an id, looks up the line's manager and wires the button, then hands over to
 * UpdateView, which can be called again whenever the state changes. Whether the line has a manager
 * decides its shape: without one it offers an upgrade price, with one it shows a note until the
 * manager is hired and the manager's preview afterwards.
 */
#include "game/windows/TransportPanelView.h"

#include <cstdio>

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/StringsController.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/transport/TransportController.h"
#include "game/windows/PurchaseFeedback.h"
#include "game/windows/UnlockText.h"

namespace FENK::TransportUI {

namespace {
// Drops a trailing ".0" after rounding: 2.5 stays "2.5", while 3 and 2.96 both become "3".
std::string OneDecimal(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  std::string text = buffer;
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}
}  // namespace

void TransportPanelView::InitView(const std::string& id) {
  _id = id;
  if (auto* label = _name.Get()) label->Fill("str_transport_" + id + "_name");
  const Manager* manager = Databases::Infrastructure().GetManagerByObjectId(id);
  // An empty id records that the line has no manager; UpdateView relies on this to choose between
  // button and preview.
  _managerId = manager != nullptr ? manager->Id : std::string();
  if (auto* preview = _managerPreview.Get()) {
    if (manager != nullptr) preview->Initialize(manager->Id);
    preview->GetNode()->SetActive(manager != nullptr);
  }
  if (auto* button = _upgradeButton.Get()) {
    button->GetNode()->SetActive(manager == nullptr);
    // The panel can be given another id, so old listeners go first; otherwise one tap would buy
    // several times.
    button->onClick.RemoveAllListeners();
    if (manager == nullptr)
      button->onClick.AddListener(this, &TransportPanelView::OnUpgradeClicked);
  }
  // Runs last because it needs both ids, and it narrows the visibility set above by unlock, hire
  // and level. Without a transport controller it returns at once and those first settings stand.
  UpdateView();
}

void TransportPanelView::OnUpgradeClicked() {
  // A missing controller counts as a failed purchase and still gets its feedback.
  const bool bought = Game::Transport != nullptr && Game::Transport->Upgrade(_id);
  PurchaseFeedback::Play(bought, _upgradeButton ? _upgradeButton->GetNode() : nullptr,
                         _buttonSwitcher.Get());
}

void TransportPanelView::UpdateView() {
  if (Game::Transport == nullptr) return;
  const ITransport& model = Game::Transport->Model();
  TransportUnit state = model.GetStateFull(_id);
  const bool hired = model.IsHire(_id);
  const bool unlocked = model.IsUnlock(_id);
  // True for an empty id and for one made only of blanks.
  const bool noManager = _managerId.find_first_not_of(" \t\r\n") == std::string::npos;
  if (auto* node = _lockedPanel.Get()) node->SetActive(!unlocked);
  if (auto* node = _unlockedPanel.Get()) node->SetActive(unlocked);
  // Missing data does not count as maxed, so the button can still show.
  const bool maxed = state.Data && state.Data->IsMaxLevel;
  if (auto* button = _upgradeButton.Get())
    button->GetNode()->SetActive(unlocked && noManager && !maxed);
  const bool previewShown = hired && !noManager;
  if (auto* preview = _managerPreview.Get()) preview->GetNode()->SetActive(previewShown);
  // Fills the stage between unlocking a managed line and hiring its manager, when neither button
  // nor preview is shown.
  if (auto* note = _managedNote.Get()) note->GetNode()->SetActive(unlocked && !noManager && !hired);
  if (auto* label = _level.Get())
    label->Fill("str_level_abbreviated", {std::to_string(state.Level)});
  if (unlocked && state.Data) {
    // Level 0 means the line is not bought yet, so the first purchase reads as buy and later ones
    // as upgrade.
    if (auto* label = _upgradeDesc.Get())
      label->Fill(state.Level > 0 ? "str_btn_upgrade" : "str_btn_buy");
    if (auto* label = _speedValue.Get()) {
      // The truck drives no faster past this: the row says so rather than promise more.
      if (state.Data->IsMaxSpeed) {
        auto* strings = VARN::Varn::Service() ? VARN::Varn::Service()->Strings : nullptr;
        label->text = strings
                          ? strings->Get("str_transport_speed_top", {OneDecimal(state.Data->Speed)})
                          : OneDecimal(state.Data->Speed);
      } else {
        label->text = OneDecimal(state.Data->Speed);
      }
    }
    if (auto* label = _capacityValue.Get())
      label->text = std::to_string(state.Data->CurrentCapacity) + "/" +
                    std::to_string(state.Data->MaxCapacity);
    // The same conditions that show the button, so the price is refilled only while it can be
    // seen.
    if (noManager && !maxed) {
      if (auto* label = _upgradeCost.Get())
        label->text = BigIntegerExtension::ToFormatString(state.Data->UpgradeCost);
      if (auto* switcher = _buttonSwitcher.Get())
        switcher->Initialize(state.Data->UpgradeCost.ToString());
    }
  } else if (!unlocked) {
    // Only the first unlock condition is described, even when the line has several.
    const ::FENK::Transport* transport = Databases::Infrastructure().GetTransport(_id);
    if (transport != nullptr && !transport->UnlockConditions.empty())
      if (auto* label = _unlockDescription.Get())
        label->Fill("str_unlock_object_desc", {UnlockText::Of(transport->UnlockConditions[0])});
  }
  // The preview is refreshed only when shown, after its node has been activated above.
  if (previewShown)
    if (auto* preview = _managerPreview.Get()) preview->UpdateView();
}

}  // namespace FENK::TransportUI
