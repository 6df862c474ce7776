/*
 * Puts the window and card types in the component registry under strings equal to their TypeName()
 * results.
 */
#include "game/windows/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/windows/ShopCard.h"
#include "game/windows/ShopWindow.h"

namespace FENK {

void RegisterShopComponents() {
  engine::ComponentRegistry::Register<ShopWindow>("ShopWindow");
  engine::ComponentRegistry::Register<ShopCard>("ShopCard");
}

}  // namespace FENK
