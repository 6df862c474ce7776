#pragma once

namespace FENK {

// The tutorial's pointers drawn by code: "Sprites/Tutorial/Hand" (a gloved hand pointing up,
// its fingertip at 34 % of the width and 5 % of the height from the top) and
// "Sprites/Tutorial/Arrow" (a bold arrow pointing down, its tip at the bottom centre), and the
// same turned: "HandDown", "ArrowUp", "ArrowRight".
void RegisterTutorialArt();

}  // namespace FENK
