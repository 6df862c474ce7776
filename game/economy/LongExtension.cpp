/*
 * Formats a whole count through the shared large-number formatter, with second argument 0.
 */
#include "game/economy/LongExtension.h"

#include "framework/core/helpers/VARNUtilities.h"

namespace FENK {

std::string LongExtension::ToFormatString(int64_t value) {
  return VARN::VARNUtilities::GetFormatLargeNumber(value, 0);
}

}  // namespace FENK
