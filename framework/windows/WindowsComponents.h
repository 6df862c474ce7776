#pragma once

namespace VARN {

// Registers the window framework's component types and animation operations; idempotent.
void RegisterWindowsComponents();

}  // namespace VARN
