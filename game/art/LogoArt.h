#pragma once

namespace FENK {

// The game's emblem, "Sprites/UI/Logo" (a fuel drop over a pump on an orange tile), and the
// loader's backdrop, "Sprites/UI/LoaderBackdrop" (a deep evening blue with a soft glow), and the
// settings gear, "Sprites/Icons/Settings".
void RegisterLogoArt();

}  // namespace FENK
