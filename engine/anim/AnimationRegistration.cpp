/*
 * Makes Animator known by name to the component registry and its Play and SetTrigger callable as
 * named operations, once per process.
 */
#include "engine/anim/AnimationRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Operations.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Animator>("Animator");
  using PlayState = void (Animator::*)(const std::string&);
  // Play is overloaded; the cast picks the form taking only a state name.
  Operations::Register<Animator, const std::string&>("Play",
                                                     static_cast<PlayState>(&Animator::Play));
  Operations::Register<Animator, const std::string&>("SetTrigger", &Animator::SetTrigger);
}

}  // namespace engine
