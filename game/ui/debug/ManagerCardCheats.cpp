/*
 * Draws a manager picker in the cheat panel and tops up the chosen manager's cards through
 * GiveMissingCards, which reads the current state itself and so also works without the panel.
 */
#include "game/ui/debug/ManagerCardCheats.h"

#include <imgui.h>

#include "framework/core/root/Varn.h"
#include "framework/services/debug/Cheater.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagersController.h"

namespace FENK {

int32_t ManagerCardCheats::GiveMissingCards(const std::string& managerId) {
  if (Game::Managers == nullptr) return 0;
  const ManagerState state = Game::Managers->Model().GetStateFull(managerId);
  if (!state.Data || state.Data->MaxUpgrade) return 0;
  // With 20 cards needed and 13 held, 7 are added; holding 20 or more adds none.
  const int32_t missing = state.Data->UpgradeCards - state.Cards;
  if (missing <= 0) return 0;
  Game::Managers->AddCard(managerId, missing);
  VARN::Varn::Log("cheat: " + std::to_string(missing) + " cards for manager \"" + managerId + "\"");
  return missing;
}

void ManagerCardCheats::OnEnable() {
  _section = VARN::Cheater::AddSection([this] { Draw(); });
}

void ManagerCardCheats::OnDisable() {
  // The section's callback captures this, so it has to go before the object does; -1 makes a
  // second call do nothing.
  if (_section >= 0) VARN::Cheater::RemoveSection(_section);
  _section = -1;
}

void ManagerCardCheats::Draw() {
  if (Game::Managers == nullptr) return;
  const auto& managers = Databases::Infrastructure().GetManagers();
  if (managers.empty()) return;
  // The index is kept between frames, so it is checked against the current list before use.
  if (_selected < 0 || _selected >= static_cast<int>(managers.size())) _selected = 0;
  // Bound before the combo: a new pick takes effect on the next frame, and the count and button
  // below still belong to this manager.
  const std::string& id = managers[_selected].Id;
  ImGui::SetNextItemWidth(120);
  if (ImGui::BeginCombo("##manager", id.c_str())) {
    for (int i = 0; i < static_cast<int>(managers.size()); ++i)
      if (ImGui::Selectable(managers[i].Id.c_str(), i == _selected)) _selected = i;
    // ImGui requires EndCombo only when BeginCombo returned true.
    ImGui::EndCombo();
  }
  ImGui::SameLine();
  const ManagerState state = Game::Managers->Model().GetStateFull(id);
  if (state.Data && !state.Data->MaxUpgrade)
    ImGui::Text("%d/%d", state.Cards, state.Data->UpgradeCards);
  else
    ImGui::TextUnformatted("max");
  ImGui::SameLine();
  if (ImGui::Button(LABEL)) GiveMissingCards(id);
}

}  // namespace FENK
