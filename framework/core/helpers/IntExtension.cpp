/*
 * Formats a 32-bit count through the 64-bit overload, with zero implied decimal places.
 */
#include "framework/core/helpers/IntExtension.h"

#include "framework/core/helpers/VARNUtilities.h"

namespace VARN {

std::string IntExtension::ToFormatString(int32_t value) {
  return VARNUtilities::GetFormatLargeNumber(int64_t{value}, 0);
}

}  // namespace VARN
