/*
 * Compares with GameItem::Empty, the value a default Item starts with.
 */
#pragma once
#include "framework/core/helpers/GameItem.h"

namespace VARN {

struct ItemTypeExtensions {
  static bool IsEmpty(GameItem itemType) { return itemType == GameItem::Empty; }
};

}  // namespace VARN
