/*
 * Picks a waiting truck's next job: loading is checked before unloading, and with neither
 * available it stays as it is.
 */
#include "game/hub/trucks/IdleState.h"

#include "game/hub/trucks/TransporterAI.h"

namespace FENK::Hub::Transit {

void IdleState::StateFinished() { ownAI.SetState(StateType::Idle); }

void IdleState::StorageUpdated() {
  if (ownAI.CheckAvailableLoad()) {
    ownAI.SetState(StateType::Loading);
  } else if (ownAI.CheckAvailableUnload()) {
    ownAI.SetState(StateType::Unloading);
  }
}

}  // namespace FENK::Hub::Transit
