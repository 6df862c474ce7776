#pragma once
#include <cstdint>

namespace FENK {

// `Work` for every unlocked transport; `Undefined` on copies of transports without entry.
// `Sleep` is kept for saved data and never assigned.
enum class TransportUnitState : int32_t { Work = 0, Sleep = 1, Undefined = 2 };

}  // namespace FENK
