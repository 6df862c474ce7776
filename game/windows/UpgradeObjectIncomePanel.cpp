/*
 * Adapts the shared upgrade panel to a building's income levels: InitView binds the purchase, and
 * UpdateView combines the level band from the database with the cost from the object's state.
 */
#include "game/windows/UpgradeObjectIncomePanel.h"

#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"

namespace FENK {

void UpgradeObjectIncomePanel::InitView(const std::string& id) {
  // The id is captured by value because the callback runs on a later click, when the caller's
  // string may be gone.
  _onUpgrade = [id] { return Game::IncomeObjects != nullptr && Game::IncomeObjects->Upgrade(id); };
  UpgradeObjectPanel::InitView(id);
}

void UpgradeObjectIncomePanel::UpdateView(const ObjectState& data) {
  const IncomeObject* object = Databases::Infrastructure().GetIncomeObject(data.Id);
  if (object == nullptr || !data.Data) return;
  auto band = object->Income.GetUpgradeData(data.Level);
  // With no band for this level the panel keeps its last contents.
  if (band.Row == nullptr) return;
  UpgradeObjectPanel::UpdateView(data.Level, band.StartLevel, band.EndLevel,
                                 band.Row->IncIncomeValue, data.Data->IncomeUpgradeCost);
}

}  // namespace FENK
