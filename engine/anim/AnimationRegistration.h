#pragma once

namespace engine {

// Enters the animation components (Animator) in the component registry and their operations
// in the operation table. Safe to call more than once; the animation system calls it.
void RegisterAnimationComponents();

}  // namespace engine
