/*
 * Fills two registries by name: the engine's, for the components of the tutorial scene, and the
 * tutorial factory, for the lesson classes. The lessons have to be registered before the tutorial
 * model's Init, which already creates the open ones by name.
 */
#include "game/tutorial/TutorialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/art/TutorialArt.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFactory.h"
#include "game/tutorial/events/QueueViewEvents.h"
#include "game/tutorial/lessons/FirstBuilding.h"
#include "game/tutorial/lessons/FirstTransport.h"
#include "game/tutorial/lessons/FirstUpgrade.h"
#include "game/tutorial/lessons/SecondBuilding.h"
#include "game/tutorial/lessons/WindowLesson.h"
#include "game/tutorial/ui/TutorialDarkening.h"
#include "game/tutorial/ui/RendererOptions.h"
#include "game/tutorial/ui/TutorialIndicator.h"
#include "game/tutorial/ui/TutorialView.h"

namespace FENK::Tutorial {

void RegisterTutorialComponents() {
  using engine::ComponentRegistry;
  RegisterTutorialArt();
  // The string is the key under which the class is registered, independent of the C++ name, so
  // renaming a class must leave its key alone wherever that key is in use.
  ComponentRegistry::Register<QueueViewEvents>("QueueViewEvents");
  ComponentRegistry::Register<TutorialController>("TutorialController");
  ComponentRegistry::Register<UI::TutorialView>("TutorialView");
  ComponentRegistry::Register<UI::TutorialDarkening>("TutorialDarkening");
  ComponentRegistry::Register<UI::TutorialIndicator>("TutorialIndicator");
  ComponentRegistry::Register<UI::RendererOptions>("RendererOptions");
  namespace lessons = MyGame::Tutorial::UI;
  // The factory puts its NAMESPACE in front of each ID, and the model looks up that prefix plus
  // the record's Id, so the two must match exactly. A record whose lesson is not registered is
  // logged and left out, and the records that wait for it stay locked until it is marked
  // completed.
  TutorialFactory::Register<lessons::FirstBuilding>(lessons::FirstBuilding::ID);
  TutorialFactory::Register<lessons::FirstUpgrade>(lessons::FirstUpgrade::ID);
  TutorialFactory::Register<lessons::SecondBuilding>(lessons::SecondBuilding::ID);
  TutorialFactory::Register<lessons::FirstTransport>(lessons::FirstTransport::ID);
  TutorialFactory::Register<lessons::SpeedUpgrades>(lessons::SpeedUpgrades::ID);
  TutorialFactory::Register<lessons::FirstManager>(lessons::FirstManager::ID);
  TutorialFactory::Register<lessons::ObjectsIncome>(lessons::ObjectsIncome::ID);
  TutorialFactory::Register<lessons::OfflineIncome>(lessons::OfflineIncome::ID);
}

}  // namespace FENK::Tutorial
