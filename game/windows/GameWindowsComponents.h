#pragma once

namespace FENK {

// The game windows and their views, by the names their templates use.
void RegisterGameWindowsComponents();

}  // namespace FENK
