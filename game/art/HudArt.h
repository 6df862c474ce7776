#pragma once

namespace FENK {

// Registers the hub interface's art drawn by code: the item icons the items database names
// (currency icons and their price-button variants) and the bottom panel's button icons.
// Needs the built-in art registered first (the icons reuse its currency drawings); called by
// RegisterBuiltInArt.
void RegisterHudArt();

}  // namespace FENK
