/*
 * Shows one manager and lets the player hire or upgrade it. Initialize checks the passed data
 * against the database, InitView fills what depends on the manager alone, and UpdateView repaints
 * what changes with level, cards and coins. A click asks Game::Managers to upgrade; the repaint
 * then comes through OnTrigger, which listens on two trigger groups. _info selects the manager
 * throughout, and _registered keeps subscribing and unsubscribing paired.
 */
#include "game/windows/UpgradeManagerWindow.h"

#include <cstdio>

#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagerEffects.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/windows/PurchaseFeedback.h"
#include "game/windows/UpgradeObjectPanel.h"

namespace FENK::Managers::UI {

// The result becomes part of a string key, as in "str_manager_Epic_rarity", so changing a word
// here changes which string is looked up. Values other than Rare and Epic read as Common.
const char* UpgradeManagerWindow::RarityName(ManagerRarity rarity) {
  switch (rarity) {
    case ManagerRarity::Rare:
      return "Rare";
    case ManagerRarity::Epic:
      return "Epic";
    default:
      return "Common";
  }
}

void UpgradeManagerWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  const Data* info = std::any_cast<Data>(&data);
  // The pointer form of any_cast yields null for empty data or another type instead of throwing.
  // That test must come first, because the database lookup dereferences info.
  if (info == nullptr || Databases::Infrastructure().GetManager(info->ManagerId) == nullptr) {
    const std::string why = info == nullptr
                                ? std::string("shown without its data")
                                : "no manager \"" + info->ManagerId + "\" in the database";
    // Resetting _info makes Id() return an empty string instead of the manager of an earlier
    // showing, and the callback ends any subscription that showing left.
    _info = Data{};
    CloseUnshown(why, [this] { Unregister(); });
    return;
  }
  _info = *info;
  InitView();
  // A second Initialize on a window that is still subscribed must not register the handler again.
  if (!_registered) {
    VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &UpgradeManagerWindow::OnTrigger);
    VARN::Triggers::Register(VARN::TriggerGroup::Resources, this, &UpgradeManagerWindow::OnTrigger);
    _registered = true;
  }
}

void UpgradeManagerWindow::InitView() {
  const std::string& id = _info.ManagerId;
  if (auto* label = _name.Get()) label->Fill("str_manager_" + id + "_name");
  if (auto* label = _rarity.Get())
    label->Fill(std::string("str_manager_") + RarityName(_info.ManagerRarity) + "_rarity");
  const ManagersGraphicsDb& graphics = Databases::ManagersGraphics();
  if (auto* icon = _icon.Get()) icon->sprite = graphics.GetManagerIcon(id);
  if (auto* back = _back.Get())
    back->sprite = graphics.GetManagerCardBackground(_info.ManagerRarity);
  UpdateView();
  if (auto* button = _upgradeButton.Get()) {
    // InitView runs on each successful Initialize; without the removal, listeners would pile up
    // and one click would attempt several upgrades.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &UpgradeManagerWindow::OnUpgradeClicked);
  }
}

void UpgradeManagerWindow::OnUpgradeClicked() {
  // Hiring and levelling up share this call. The window is not repainted here but by the triggers
  // that OnTrigger handles; the result just selects the feedback.
  const bool done = Game::Managers != nullptr && Game::Managers->Upgrade(_info.ManagerId);
  PurchaseFeedback::Play(done, _upgradeButton ? _upgradeButton->GetNode() : nullptr,
                         _buttonSwitcher.Get(), "level_up");
}

// Repaints from a fresh state on each call. Without the controller or the level data it returns
// early and leaves the previous contents in place.
void UpgradeManagerWindow::UpdateView() {
  if (Game::Managers == nullptr) return;
  ManagerState state = Game::Managers->Model().GetStateFull(_info.ManagerId);
  if (!state.Data) return;
  if (auto* label = _level.Get()) label->Fill("str_level", {std::to_string(state.Level)});
  if (auto* label = _effect.Get()) {
    const Manager* manager = Databases::Infrastructure().GetManager(_info.ManagerId);
    const bool transport =
        Databases::Infrastructure().GetTransport(state.Data->ObjectId) != nullptr;
    // At the maximum there is no further level, so both halves of the effect text use the current
    // one: level 4 shows 4 and 5 normally, but 4 and 4 when maxed.
    const int32_t next = state.Data->MaxUpgrade ? state.Level : state.Level + 1;
    if (transport) {
      // A base of 1 turns the speed calculation into a bare factor, which FormatFactor can print
      // like the income factor below.
      label->Fill("str_manager_effect_transport",
                  {std::to_string(ManagerEffects::CurrentCapacity(*manager, state.Level, 0)),
                   std::to_string(ManagerEffects::CurrentCapacity(*manager, next, 0)),
                   UpgradeObjectPanel::FormatFactor(
                       ManagerEffects::ApplyTransportSpeed(1, manager, state.Level)),
                   UpgradeObjectPanel::FormatFactor(
                       ManagerEffects::ApplyTransportSpeed(1, manager, next))});
    } else {
      label->Fill(
          "str_manager_effect_income",
          {UpgradeObjectPanel::FormatFactor(ManagerEffects::IncomeFactor(manager, state.Level)),
           UpgradeObjectPanel::FormatFactor(ManagerEffects::IncomeFactor(manager, next))});
    }
  }
  const bool max = state.Data->MaxUpgrade;
  if (auto* node = _maxUpgradePanel.Get()) node->SetActive(max);
  if (auto* bar = _progressBar.Get()) bar->GetNode()->SetActive(!max);
  if (auto* button = _upgradeButton.Get()) button->GetNode()->SetActive(!max);
  // The hint is hidden before the early return so that a maxed manager does not keep it from an
  // earlier paint; for the others it is set again below.
  if (auto* node = _unlockHint.Get()) node->SetActive(false);
  // The bar and button are hidden at the maximum, so the costs and card counts below are left as
  // they are.
  if (max) return;
  const bool hired = Game::Managers->Model().IsHire(_info.ManagerId);
  if (auto* label = _upgradeButtonText.Get())
    label->Fill(hired ? "str_button_upgrade" : "str_button_unlock");
  // The cost block and the hint are opposites: a hired manager shows what the next level costs,
  // one not yet hired shows the hint.
  if (auto* node = _costCondition.Get()) node->SetActive(hired);
  if (auto* node = _unlockHint.Get()) node->SetActive(!hired);
  const std::string cards =
      std::to_string(state.Cards) + "/" + std::to_string(state.Data->UpgradeCards);
  // The bar takes the target first and the progress second: 3 cards of 10 pass 10 and 3, while the
  // text reads "3/10".
  if (auto* bar = _progressBar.Get()) bar->Initialize(state.Data->UpgradeCards, state.Cards);
  if (auto* switcher = _buttonSwitcher.Get())
    switcher->Initialize(std::to_string(state.Data->UpgradeCost), _info.ManagerId);
  // Without a player the balance counts as 0, so a cost of 200 reads "0/200".
  const int32_t coins = Game::Player != nullptr ? Game::Player->Model().Coins() : 0;
  if (auto* label = _upgradeCost.Get())
    label->text = std::to_string(coins) + "/" + std::to_string(state.Data->UpgradeCost);
  if (auto* label = _cardsQuantityProgress.Get()) label->text = cards;
  if (auto* label = _buttonPrice.Get()) label->text = std::to_string(state.Data->UpgradeCost);
  if (auto* label = _cardsCost.Get()) label->text = cards;
}

// Manager triggers repaint when their first argument is this manager's id. CoinsChanged names no
// manager here and repaints whatever its arguments are.
void UpgradeManagerWindow::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  if ((trigger == VARN::Trigger::ManagerUpgraded || trigger == VARN::Trigger::ManagerCardsAdded) &&
      !args.empty() && args[0] == _info.ManagerId) {
    UpdateView();
  } else if (trigger == VARN::Trigger::CoinsChanged) {
    // The coins line reads "have/need": it follows the balance like the button does.
    UpdateView();
  }
}

void UpgradeManagerWindow::Close(std::function<void()> onClose) {
  BaseWindow::Close(std::move(onClose));
  Unregister();
}

void UpgradeManagerWindow::OnDestroy() {
  Unregister();
  BaseWindow::OnDestroy();
}

// Must mirror both registrations in Initialize; a group left out would keep a handler bound to
// this window after it is gone. The flag lets Close, OnDestroy and the destructor each call it.
void UpgradeManagerWindow::Unregister() {
  if (!_registered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &UpgradeManagerWindow::OnTrigger);
  VARN::Triggers::Unregister(VARN::TriggerGroup::Resources, this, &UpgradeManagerWindow::OnTrigger);
  _registered = false;
}

}  // namespace FENK::Managers::UI
