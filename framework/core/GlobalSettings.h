#pragma once
// Placeholder: the real settings asset lands with the framework root.
#include <cstdint>

namespace VARN {
class GlobalSettings {
 public:
  // The project accuracy of fixed-point money, read from the live settings on every call.
  static int32_t ProjectAccuracy();
};
}  // namespace VARN
