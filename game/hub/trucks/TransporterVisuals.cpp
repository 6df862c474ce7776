/*
 * Passes the truck's moving flag to its animator, if it has one.
 */
#include "game/hub/trucks/TransporterVisuals.h"

namespace FENK::Hub::Transit {

void TransporterVisuals::SetMoving(bool isMoving) {
  if (auto* animator = ownAnimator.Get()) animator->SetBool("Moving", isMoving);
}

}  // namespace FENK::Hub::Transit
