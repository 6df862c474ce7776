#pragma once
#include <string>
#include <vector>

#include "framework/core/helpers/GameItem.h"
#include "framework/core/root/VarnDataAsset.h"
#include "game/economy/database/ResourceItem.h"

namespace FENK {

// Item kinds to their icons, from "Databases/ItemsResource". The lookups return the sprite path
// of the first entry of the kind, or an empty path when there is none.
class ItemsResourceDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/ItemsResource";

  std::vector<ResourceItem> items;

  const std::string& GetSprite(const VARN::Item& item) const { return GetSprite(item.Name); }
  const std::string& GetSprite(VARN::GameItem itemType) const;
  const std::string& GetButtonSprite(VARN::GameItem itemType) const;

  // Kinds must be known and listed once; a second entry for a kind would never be shown.
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("items", items);
  }

 private:
  const ResourceItem* Find(VARN::GameItem itemType) const;
};

}  // namespace FENK
