#pragma once

namespace FENK::Hub {

// Registers the heads-up display's component types for scenes and templates; idempotent.
void RegisterHudComponents();

}  // namespace FENK::Hub
