#include "game/economy/managers/ManagersGraphicsDb.h"

namespace FENK {
namespace {
const std::string NONE;
}  // namespace

const std::string& ManagersGraphicsDb::GetManagerCardBackground(ManagerRarity rarity) const {
  for (const auto& background : ManagerCardBacgrounds)
    if (background.Rarity == rarity) return background.Background;
  return NONE;
}

const ::FENK::ManagerGraphics* ManagersGraphicsDb::GetManagerGraphics(
    const std::string& managerId) const {
  for (const auto& graphics : ManagerGraphics)
    if (graphics.ManagerId == managerId) return &graphics;
  return nullptr;
}

const std::string& ManagersGraphicsDb::GetManagerIcon(const std::string& managerId) const {
  const ::FENK::ManagerGraphics* graphics = GetManagerGraphics(managerId);
  return graphics ? graphics->Icon : NONE;
}

const std::string& ManagersGraphicsDb::GetManagerTemplate(const std::string& managerId) const {
  const ::FENK::ManagerGraphics* graphics = GetManagerGraphics(managerId);
  return graphics ? graphics->Template : NONE;
}

}  // namespace FENK
