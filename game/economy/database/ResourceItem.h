#pragma once
#include <string>

#include "framework/core/helpers/GameItem.h"

namespace FENK {

// The icons of one item kind, as sprite resource paths.
struct ResourceItem {
  VARN::GameItem ItemType = VARN::GameItem::Empty;
  std::string Resource;        // the item's icon
  std::string ResourceButton;  // the icon drawn on buttons

  template <class V>
  void Fields(V& v) {
    v("ItemType", ItemType);
    v("Resource", Resource);
    v("ResourceButton", ResourceButton);
  }
};

}  // namespace FENK
