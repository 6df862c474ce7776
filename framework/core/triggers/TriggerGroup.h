/*
 * The values index the four handler lists that Triggers keeps.
 */
#pragma once
#include <cstdint>

namespace VARN {

enum class TriggerGroup : int32_t { All = 0, Model = 1, View = 2, Resources = 3 };

}  // namespace VARN
