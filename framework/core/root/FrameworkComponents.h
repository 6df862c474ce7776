#pragma once

namespace VARN {

// Enters the framework's scene component types in the engine's component registry, so
// templates and scenes can name them. Safe to call more than once.
void RegisterFrameworkComponents();

}  // namespace VARN
