#pragma once
#include <cstdint>
#include <string>

namespace FENK {

class LongExtension {
 public:
  // A whole count (not fixed point) in the compact notation: 1050 gives "1,05K".
  static std::string ToFormatString(int64_t value);
};

}  // namespace FENK
