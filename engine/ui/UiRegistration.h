#pragma once

namespace engine {

// Enters every UI component in the component registry (so templates can create them), the
// UI's animated properties ("alpha", "color", and "position" as the anchored position) and
// its operations. Safe to call more than once; the UI system calls it. Call it before
// reading templates or clips that use UI types when no UI system exists yet.
void RegisterUiComponents();

}  // namespace engine
