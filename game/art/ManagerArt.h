#pragma once

namespace FENK {

// Registers the art of the game windows drawn by code: a portrait per manager
// ("Sprites/Managers/<id>"), the card backgrounds of the three rarities
// ("Sprites/Managers/Card<Rarity>"), the manager card of rewards ("Sprites/Icons/Card") and the
// icon of each building group ("Sprites/Icons/Group_<group>"). Called by RegisterBuiltInArt.
void RegisterManagerArt();

}  // namespace FENK
