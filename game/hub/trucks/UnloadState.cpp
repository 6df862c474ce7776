/*
 * Picks the next state when an unloading trip ends. Delivering comes before fetching, so cargo
 * left on the bed goes out first while a destination exists.
 */
#include "game/hub/trucks/UnloadState.h"

#include "game/hub/trucks/TransporterAI.h"

namespace FENK::Hub::Transit {

void UnloadState::StateFinished() {
  if (ownAI.CheckAvailableUnload()) {
    ownAI.SetState(StateType::Unloading);
  } else if (ownAI.CheckAvailableLoad()) {
    ownAI.SetState(StateType::Loading);
  } else {
    ownAI.SetState(StateType::Idle);
  }
}

}  // namespace FENK::Hub::Transit
