#pragma once

namespace FENK {

// The game's emblem, "Sprites/UI/Logo" (a fuel drop over a pump on an orange tile), and the
// loader's backdrop, "Sprites/UI/LoaderBackdrop" (a deep evening blue with a soft glow).
void RegisterLogoArt();

}  // namespace FENK
