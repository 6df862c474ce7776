#pragma once
// The "Windows" development scene: the window framework over the world demo. Two buttons at
// the bottom open a message window ("Message") and start a tour ("Tour") that opens each
// system message kind in turn, stacks two windows, defers a third and switches the locale, so
// the windows can be looked at and scripted headless. The back key at the bottom of the
// escape stack leaves the game, as in the game scene. With --safe-area the simulated notch
// and home bar are drawn over the screen.

namespace FENK {

// Registers the scene under "Windows" with the scene loader.
void RegisterWindowsScene();

}  // namespace FENK
