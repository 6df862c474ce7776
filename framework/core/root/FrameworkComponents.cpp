#include "framework/core/root/FrameworkComponents.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiRegistration.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/root/CanvasIdentifier.h"
#include "framework/core/root/Varn.h"
#include "framework/windows/WindowsComponents.h"

namespace VARN {

void RegisterFrameworkComponents() {
  // Framework and game templates build their screens from the engine's UI and animators.
  engine::RegisterUiComponents();
  engine::RegisterAnimationComponents();
  engine::ComponentRegistry::Register<Varn>("Varn");
  engine::ComponentRegistry::Register<CanvasIdentifier>("CanvasIdentifier");
  engine::ComponentRegistry::Register<AnimStopAction>("AnimStopAction");
  RegisterWindowsComponents();
}

}  // namespace VARN
