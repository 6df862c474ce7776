#pragma once
#include <cstdint>

namespace VARN {

// The start-up chain, forward only.
enum class StateLoader : int32_t {
  Preload = 0,
  GDPR = 1,
  ObtainServerData = 2,
  Migrations = 3,
  LoadDataComponents = 4,
  Completed = 5,
};

}  // namespace VARN
