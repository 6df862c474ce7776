#include "game/economy/database/ItemsResourceDb.h"

namespace FENK {
namespace {
const std::string NO_SPRITE;
}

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
    if (type < static_cast<int32_t>(VARN::GameItem::Empty) ||
        type > static_cast<int32_t>(VARN::GameItem::Token)) {
      error = field + ".ItemType: " + std::to_string(type) + " is not an item kind (0 to 4)";
      return false;
    }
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
  }
  return true;
}

}  // namespace FENK
