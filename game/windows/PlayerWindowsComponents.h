#pragma once

namespace FENK {

// The welcome-back and settings windows, the settings button, and the hub's offers of the
// rating prompt and the welcome-back window.
void RegisterPlayerWindowsComponents();

}  // namespace FENK
