/*
 * Answers picture lookups by scanning two small arrays, and checks those arrays against the
 * infrastructure's managers. The icon and template getters both go through GetManagerGraphics, so
 * they share its first-match rule. CheckAgainst works in both directions: it first walks the
 * picture records and collects the rarities and manager ids they name, then walks the managers to
 * find those left uncovered. It changes nothing and returns its findings as text.
 */
#include "game/economy/managers/ManagersGraphicsDb.h"

#include <set>

#include "engine/assets/Resources.h"
#include "engine/render/ArtLibrary.h"
#include "game/economy/database/InfrastructureDb.h"

namespace FENK {
namespace {
// The getters return references, so the empty result needs storage that outlives the call; a local
// string would dangle.
const std::string NONE;

// Either source is enough: the art library is asked first, and the .png resource only when it has
// nothing.
bool SpriteExists(const std::string& path) {
  return engine::ArtLibrary::Find(path) != nullptr || engine::Resources::Exists(path, ".png");
}
}  // namespace

const std::string& ManagersGraphicsDb::GetManagerCardBackground(ManagerRarity rarity) const {
  for (const auto& background : ManagerCardBacgrounds)
    if (background.Rarity == rarity) return background.Background;
  return NONE;
}

// The pointer leads into the ManagerGraphics vector, so it holds only as long as that vector is
// not changed.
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

std::vector<std::string> ManagersGraphicsDb::CheckAgainst(
    const InfrastructureDb& infrastructure) const {
  std::vector<std::string> problems;
  auto add = [&](const std::string& record, const std::string& problem) {
    problems.push_back("resource \"" + std::string(RESOURCE_PATH) + "\": " + record + ": " +
                       problem);
  };
  std::set<ManagerRarity> rarities;
  for (size_t i = 0; i < ManagerCardBacgrounds.size(); ++i) {
    const auto& background = ManagerCardBacgrounds[i];
    const std::string record = "ManagerCardBacgrounds[" + std::to_string(i) + "]";
    const int rarity = static_cast<int>(background.Rarity);
    // An enum filled from data can hold a number outside its named values, hence the range check
    // on the plain integer.
    if (rarity < 0 || rarity > static_cast<int>(ManagerRarity::Epic))
      add(record + ".Rarity", "unknown rarity " + std::to_string(rarity));
    // insert reports false for a rarity already seen. The lookup returns at the first match, so
    // the later record could not be reached.
    if (!rarities.insert(background.Rarity).second)
      add(record + ".Rarity", "a second background for the same rarity is never used");
    if (!SpriteExists(background.Background))
      add(record + ".Background",
          "\"" + background.Background + "\" is neither drawn art nor an image");
  }
  std::set<std::string> named;
  for (size_t i = 0; i < ManagerGraphics.size(); ++i) {
    const auto& graphics = ManagerGraphics[i];
    const std::string record =
        "ManagerGraphics[" + std::to_string(i) + "] (\"" + graphics.ManagerId + "\")";
    if (infrastructure.GetManager(graphics.ManagerId) == nullptr)
      add(record + ".ManagerId", "no such manager in the infrastructure");
    if (!named.insert(graphics.ManagerId).second)
      add(record + ".ManagerId", "a second entry for the same manager is never used");
    if (!SpriteExists(graphics.Icon))
      add(record + ".Icon", "\"" + graphics.Icon + "\" is neither drawn art nor an image");
    // An empty template is accepted, unlike an empty icon, which is checked like any other path.
    if (!graphics.Template.empty() && !engine::Resources::Exists(graphics.Template))
      add(record + ".Template", "no template \"" + graphics.Template + "\"");
  }
  // This pass relies on both sets being complete, so it has to follow the two loops above. Two
  // managers sharing an uncovered rarity give two lines.
  for (const auto& manager : infrastructure.Managers) {
    if (!named.count(manager.Id))
      add("ManagerGraphics", "manager \"" + manager.Id + "\" has no portrait");
    if (!rarities.count(manager.Rarity))
      add("ManagerCardBacgrounds", "no card background for the rarity of \"" + manager.Id + "\"");
  }
  return problems;
}

}  // namespace FENK
