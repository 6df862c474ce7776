/*
 * Chooses what follows a loading trip: another load if available, else unloading if a destination
 * exists, else waiting.
 */
#include "game/hub/trucks/LoadState.h"

#include "game/hub/trucks/TransporterAI.h"

namespace FENK::Hub::Transit {

void LoadState::StateFinished() {
  if (ownAI.CheckAvailableLoad()) {
    ownAI.SetState(StateType::Loading);
  } else if (ownAI.DestinationExists()) {
    ownAI.SetState(StateType::Unloading);
  } else {
    ownAI.SetState(StateType::Idle);
  }
}

}  // namespace FENK::Hub::Transit
