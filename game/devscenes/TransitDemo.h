#pragma once
// The "Transit" development scene: brings the transit screen up over an empty backdrop, holds
// it for `HOLD_SECONDS` (so it can be looked at and screenshotted) and then changes to the
// "WorldDemo" scene behind it, the way every full scene change of the game runs.

namespace FENK {

void RegisterTransitDemoScene();

}  // namespace FENK
