#include "game/tutorial/TutorialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/art/TutorialArt.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFactory.h"
#include "game/tutorial/events/QueueViewEvents.h"
#include "game/tutorial/lessons/FirstBuilding.h"
#include "game/tutorial/lessons/SecondBuilding.h"
#include "game/tutorial/ui/TutorialDarkening.h"
#include "game/tutorial/ui/TutorialIndicator.h"
#include "game/tutorial/ui/TutorialView.h"

namespace FENK::Tutorial {

void RegisterTutorialComponents() {
  using engine::ComponentRegistry;
  RegisterTutorialArt();
  ComponentRegistry::Register<QueueViewEvents>("QueueViewEvents");
  ComponentRegistry::Register<TutorialController>("TutorialController");
  ComponentRegistry::Register<UI::TutorialView>("TutorialView");
  ComponentRegistry::Register<UI::TutorialDarkening>("TutorialDarkening");
  ComponentRegistry::Register<UI::TutorialIndicator>("TutorialIndicator");
  TutorialFactory::Register<MyGame::Tutorial::UI::FirstBuilding>(
      MyGame::Tutorial::UI::FirstBuilding::ID);
  TutorialFactory::Register<MyGame::Tutorial::UI::SecondBuilding>(
      MyGame::Tutorial::UI::SecondBuilding::ID);
}

}  // namespace FENK::Tutorial
