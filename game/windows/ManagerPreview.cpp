#include "game/windows/ManagerPreview.h"

#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagersController.h"

namespace FENK::Managers::UI {

void ManagerPreview::Initialize(const std::string& id) {
  _id = id;
  const ManagersGraphicsDb& graphics = Databases::ManagersGraphics();
  if (auto* icon = _icon.Get()) {
    const ::FENK::ManagerGraphics* entry = graphics.GetManagerGraphics(id);
    icon->sprite = entry != nullptr ? entry->Icon : std::string();
  }
  if (auto* back = _back.Get()) {
    const Manager* manager = Databases::Infrastructure().GetManager(id);
    if (manager != nullptr) back->sprite = graphics.GetManagerCardBackground(manager->Rarity);
  }
  UpdateView();
}

void ManagerPreview::UpdateView() {
  if (Game::Managers == nullptr || _id.empty()) return;
  if (auto* level = _level.Get())
    level->Fill("str_level_abbreviated",
                {std::to_string(Game::Managers->Model().GetStateLight(_id).Level)});
}

void ManagerPreview::Start() {
  // Hooked whatever the id is by now: a card that gets its manager later (a line hired while
  // its window is open) must open that manager too.
  if (auto* button = _button.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &ManagerPreview::OnClick);
  }
}

void ManagerPreview::OnClick() {
  if (Game::Managers != nullptr && !_id.empty()) Game::Managers->ShowManagerWindow(_id);
}

}  // namespace FENK::Managers::UI
