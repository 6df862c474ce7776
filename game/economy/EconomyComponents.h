#pragma once

namespace FENK {

// Enters the economy's hub controllers in the engine's component registry, so that the hub
// scene can name them. Safe to call more than once.
void RegisterEconomyComponents();

}  // namespace FENK
