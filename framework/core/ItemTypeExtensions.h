/*
 * True only for GameItem::Empty; other values, even unlisted ones, give false.
 */
#pragma once
#include "framework/core/GameItem.h"

namespace VARN {

struct ItemTypeExtensions {
  static bool IsEmpty(GameItem itemType) { return itemType == GameItem::Empty; }
};

}  // namespace VARN
