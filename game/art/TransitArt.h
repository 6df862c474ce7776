#pragma once

namespace FENK {

// The transit screen's backdrop, "Sprites/UI/TransitBackdrop": a morning sky over green hills
// with a fuel station by the road, the game's world in one picture.
void RegisterTransitArt();

}  // namespace FENK
