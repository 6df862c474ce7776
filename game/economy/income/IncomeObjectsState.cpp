/*
 * Stamps a fresh state with the current time; the other fields keep their defaults.
 */
#include "game/economy/income/IncomeObjectsState.h"

#include "engine/time/WallClock.h"

namespace FENK {

IncomeObjectsState IncomeObjectsState::Default() {
  IncomeObjectsState state;
  state.LastTimeInGame = engine::WallClock::Now();
  return state;
}

}  // namespace FENK
