#pragma once

namespace FENK {

// Registers the game's look drawn by code (panels, buttons, currency icons, world sprites) with
// the engine's art library; idempotent. Called when the game's components are registered, so
// every program and test that sets up the game has its art.
void RegisterBuiltInArt();

}  // namespace FENK
