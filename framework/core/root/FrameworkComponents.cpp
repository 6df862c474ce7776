/*
 * Connects type names used in templates and scenes to the C++ classes behind them. The engine's
 * own UI and animation types are entered first, then the framework's components, then the methods
 * that animation clips call by name, and last the window components. Registration has to come
 * before a template or scene that names one of these types is instantiated, the root template of
 * Varn::BuildUp included. A repeated call enters the components again but skips the clip
 * operations.
 */
#include "framework/core/root/FrameworkComponents.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/anim/Operations.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiRegistration.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/root/CanvasIdentifier.h"
#include "framework/core/root/Varn.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/core/scenes/SceneLoaderObject.h"
#include "framework/core/startup/EditorLoader.h"
#include "framework/core/startup/Loader.h"
#include "framework/services/audio/AudioManager.h"
#include "framework/services/audio/ButtonSound.h"
#include "framework/services/audio/SceneMusic.h"
#include "framework/services/debug/Cheater.h"
#include "framework/services/debug/Console.h"
#include "framework/services/settings/SettingsSwitcher.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/services/ads/DebugAds.h"

namespace VARN {

void RegisterFrameworkComponents() {
  // Framework and game templates build their screens from the engine's UI and animators.
  engine::RegisterUiComponents();
  engine::RegisterAnimationComponents();
  // The string is the key that asset data uses, so renaming a class is harmless to assets only
  // while its string here stays the same.
  engine::ComponentRegistry::Register<Varn>("Varn");
  engine::ComponentRegistry::Register<Console>("Console");
  engine::ComponentRegistry::Register<Cheater>("Cheater");
  engine::ComponentRegistry::Register<DebugAds>("DebugAds");
  engine::ComponentRegistry::Register<CanvasIdentifier>("CanvasIdentifier");
  engine::ComponentRegistry::Register<AnimStopAction>("AnimStopAction");
  engine::ComponentRegistry::Register<SceneLoaderManager>("SceneLoaderManager");
  engine::ComponentRegistry::Register<SceneLoaderObject>("SceneLoaderObject");
  engine::ComponentRegistry::Register<Loader>("Loader");
  engine::ComponentRegistry::Register<EditorLoader>("EditorLoader");
  engine::ComponentRegistry::Register<AudioManager>("AudioManager");
  engine::ComponentRegistry::Register<SceneMusic>("SceneMusic");
  engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
  engine::ComponentRegistry::Register<LocaleLoader>("LocaleLoader");
  // The key leaves out the nested namespaces, so it must not clash with a type of the same short
  // name elsewhere.
  engine::ComponentRegistry::Register<Settings::UI::SettingsSwitcher>("SettingsSwitcher");
  // Clip events reach the relay by these names (the end of an animation, marked moments).
  static bool operationsDone = false;
  // The flag lasts for the process and guards only the operations below; the component
  // registrations above and the window components after it run on each call.
  if (!operationsDone) {
    operationsDone = true;
    // Each entry ties an event name to a member function of AnimStopAction, so the name must match
    // the one written in the clip.
    engine::Operations::Register<AnimStopAction>("CompleteAnim", &AnimStopAction::CompleteAnim);
    engine::Operations::Register<AnimStopAction>("Action1", &AnimStopAction::Action1);
    engine::Operations::Register<AnimStopAction>("Action2", &AnimStopAction::Action2);
    engine::Operations::Register<AnimStopAction>("Action3", &AnimStopAction::Action3);
    engine::Operations::Register<AnimStopAction>("Action4", &AnimStopAction::Action4);
    engine::Operations::Register<AnimStopAction>("Action5", &AnimStopAction::Action5);
  }
  RegisterWindowsComponents();
}

}  // namespace VARN
