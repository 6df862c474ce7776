/*
 * Registers the framework's components with the engine's registry. The names are separate string
 * literals, so renaming a class leaves its registered name unchanged.
 */
#include "framework/core/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/core/AnimStopAction.h"
#include "framework/core/CanvasIdentifier.h"
#include "framework/core/Varn.h"

namespace VARN {

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Register<Varn>("Varn");
  engine::ComponentRegistry::Register<CanvasIdentifier>("CanvasIdentifier");
  engine::ComponentRegistry::Register<AnimStopAction>("AnimStopAction");
}

}  // namespace VARN
