#pragma once
#include <cstdint>
#include <string>

namespace VARN {

class IntExtension {
 public:
  // A whole count (not fixed point) in the compact notation: 1050 gives "1,05K".
  static std::string ToFormatString(int32_t value);
};

}  // namespace VARN
