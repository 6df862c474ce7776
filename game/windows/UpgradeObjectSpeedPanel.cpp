/*
 * Adapts the shared upgrade panel to a building's speed levels, adding a maximum state and a lock
 * that depends on the manager's level. UpdateView chooses between the upgrade and maximum panels
 * and paints the band; CheckUnlockCondition separately swaps the button for the unlock
 * description. The owner calls both with the same state, so a change of either kind shows at once.
 */
#include "game/windows/UpgradeObjectSpeedPanel.h"

#include <algorithm>
#include <cctype>

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/StringsController.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/managers/ManagersController.h"

namespace FENK {

void UpgradeObjectSpeedPanel::InitView(const std::string& id) {
  _onUpgrade = [id] {
    return Game::IncomeObjects != nullptr && Game::IncomeObjects->UpgradeSpeed(id);
  };
  UpgradeObjectPanel::InitView(id);
}

void UpgradeObjectSpeedPanel::UpdateView(const ObjectState& data) {
  if (!data.Data) return;
  const bool max = data.Data->IsMaxSpeed;
  if (auto* node = _upgradePanel.Get()) node->SetActive(!max);
  if (auto* node = _maxUpgradePanel.Get()) node->SetActive(max);
  // At the maximum the upgrade panel is hidden, so no band is looked up and its old contents
  // remain unseen.
  if (max) return;
  const IncomeObject* object = Databases::Infrastructure().GetIncomeObject(data.Id);
  if (object == nullptr) return;
  auto band = object->Speed.GetUpgradeData(data.LevelSpeed);
  if (band.Row == nullptr) return;
  UpgradeObjectPanel::UpdateView(data.LevelSpeed, band.StartLevel, band.EndLevel,
                                 band.Row->IncCostValue, data.Data->SpeedUpgradeCost);
}

// Decides the lock and sets _locked, the description, the box and the button together, so that
// none of them keeps the state of a building shown before.
void UpgradeObjectSpeedPanel::CheckUnlockCondition(const ObjectState& data,
                                                   const std::string& managerId) {
  auto* description = _unlockDescription.Get();
  auto* button = _upgradeButton.Get();
  // An empty id counts as blank too, since all_of is true for an empty range. The unsigned char
  // parameter matters: isspace is undefined for negative values, which plain char can produce for
  // non-ASCII bytes.
  const bool blank = std::all_of(managerId.begin(), managerId.end(),
                                 [](unsigned char c) { return std::isspace(c) != 0; });
  if (blank) {
    _locked = false;
    if (description != nullptr) description->GetNode()->SetActive(false);
    if (auto* panel = _lockedPanel.Get()) panel->SetActive(false);
    if (button != nullptr) button->GetNode()->SetActive(true);
    return;
  }
  // The comparison is strict, so reaching the required level unlocks: with 3 required, level 2 is
  // locked and level 3 is open. Missing data, no condition or no managers controller also leaves
  // the upgrade unlocked.
  _locked = data.Data && data.Data->UnlockConditionSpeed && Game::Managers != nullptr &&
            Game::Managers->Model().GetStateLight(managerId).Level <
                data.Data->UnlockConditionSpeed->Value;
  if (description != nullptr) description->GetNode()->SetActive(_locked);
  if (auto* panel = _lockedPanel.Get()) panel->SetActive(_locked);
  if (button != nullptr) button->GetNode()->SetActive(!_locked);
  // _locked being true implies that the level data and its condition exist, so both can be
  // dereferenced here.
  if (_locked && description != nullptr) {
    // The manager's name and the level it needs: "Reach Wally Lv. 3 to unlock".
    auto* strings = VARN::Varn::Service() ? VARN::Varn::Service()->Strings : nullptr;
    // Without the string service the raw manager id and the bare number stand in for the localized
    // name and level.
    std::string name = strings ? strings->Get("str_manager_" + managerId + "_name") : managerId;
    std::string level = strings
                            ? strings->Get("str_level_abbreviated",
                                           {std::to_string(data.Data->UnlockConditionSpeed->Value)})
                            : std::to_string(data.Data->UnlockConditionSpeed->Value);
    description->Fill("str_unlock_object_desc", {name + " " + level});
  }
}

}  // namespace FENK
