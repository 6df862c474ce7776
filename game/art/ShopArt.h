#pragma once

namespace FENK {

// The shop's and the video offer's art: the HUD's shop and double-income icons, and the lot
// pictures of the shop window (piles of gems and coins growing with the lot, the starter
// gift). Needs RegisterBuiltInArt first: the piles are drawn from the currency icons.
void RegisterShopArt();

}  // namespace FENK
