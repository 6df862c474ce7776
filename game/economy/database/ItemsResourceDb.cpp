/*
 * Finds the icon paths of an item kind by a linear search over the loaded list, and checks that
 * list for unknown kinds, repeats and sprites that do not exist. Both sprite getters go through
 * Find and return references, either into the list or to one shared empty string, so a result must
 * not be kept past a change to the list. Validate stops at the first problem and names the entry's
 * index and field.
 */
#include "game/economy/database/ItemsResourceDb.h"

#include "engine/assets/Resources.h"
#include "engine/render/ArtLibrary.h"
#include "game/art/BuiltInArt.h"

namespace FENK {
namespace {
// Has static lifetime because the getters return references; a temporary empty string would
// dangle.
const std::string NO_SPRITE;

// A sprite is shipped as art drawn by code or as an image file under assets/.
bool SpriteExists(const std::string& path) {
  return engine::ArtLibrary::Find(path) != nullptr || engine::Resources::Exists(path, ".png");
}
}  // namespace

const ResourceItem* ItemsResourceDb::Find(VARN::GameItem itemType) const {
  for (const auto& item : items)
    if (item.ItemType == itemType) return &item;
  return nullptr;
}

const std::string& ItemsResourceDb::GetSprite(VARN::GameItem itemType) const {
  const ResourceItem* item = Find(itemType);
  return item ? item->Resource : NO_SPRITE;
}

const std::string& ItemsResourceDb::GetButtonSprite(VARN::GameItem itemType) const {
  const ResourceItem* item = Find(itemType);
  return item ? item->ResourceButton : NO_SPRITE;
}

bool ItemsResourceDb::Validate(std::string& error) const {
  for (size_t i = 0; i < items.size(); ++i) {
    std::string field = "items[" + std::to_string(i) + "]";
    auto type = static_cast<int32_t>(items[i].ItemType);
    // Compared as integers, which relies on Empty and Token being the lowest and highest kinds.
    if (type < static_cast<int32_t>(VARN::GameItem::Empty) ||
        type > static_cast<int32_t>(VARN::GameItem::Token)) {
      error = field + ".ItemType: " + std::to_string(type) + " is not an item kind (0 to 4)";
      return false;
    }
    // Looks only at earlier entries, so the error lands on the repeat, the one Find would never
    // reach.
    for (size_t j = 0; j < i; ++j) {
      if (items[j].ItemType == items[i].ItemType) {
        error = field + ".ItemType: kind " + std::to_string(type) + " is already listed at items[" +
                std::to_string(j) + "]";
        return false;
      }
    }
    if (items[i].Resource.empty()) {
      error = field + ".Resource: must name the icon's sprite";
      return false;
    }
    // The drawn art is part of the shipped content, also for tools that never draw.
    RegisterBuiltInArt();
    for (const auto& [name, path] : {std::pair{"Resource", &items[i].Resource},
                                     {"ResourceButton", &items[i].ResourceButton}}) {
      // Only ResourceButton can be empty here, and that is allowed.
      if (!path->empty() && !SpriteExists(*path)) {
        error = field + "." + name + ": no sprite \"" + *path +
                "\" (neither an image under assets/ nor art drawn by the game)";
        return false;
      }
    }
  }
  return true;
}

}  // namespace FENK
