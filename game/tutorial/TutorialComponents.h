#pragma once

namespace FENK::Tutorial {

// The tutorial's scene components and the game's tutorial classes.
void RegisterTutorialComponents();

}  // namespace FENK::Tutorial
