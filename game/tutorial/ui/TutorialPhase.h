#pragma once
#include <cstdint>

namespace FENK::Tutorial::UI {

// Where a tutorial object stands: unlocked and waiting, or begun until it ends.
enum class TutorialState : int32_t { None = 0, Prepare = 1, Started = 2 };

}  // namespace FENK::Tutorial::UI
