#include "game/tutorial/lessons/SecondBuilding.h"

#include "game/tutorial/lessons/EconomyView.h"

namespace MyGame::Tutorial::UI {

using FENK::Tutorial::EconomyView;
using FENK::Tutorial::HubTarget;
using Kind = HubTarget::Kind;

SecondBuilding::SecondBuilding() {
  Id = ID;
  _lessons = {
      Wait(),
      Point("str_tutorial_build_pump_jack", {Kind::PurchaseButton, "pump_jack", ""},
            FENK::Tutorial::UI::FlashLightType::Quad),
      // Over once it is built. A closing "well done" to tap away would swallow the player's
      // next tap, which goes to the trucks the next lesson points at.
      Done(),
  };
}

int32_t SecondBuilding::ResumeStep() const {
  if (EconomyView::Level("pump_jack") > 0) return -1;
  return EconomyView::IsUnlocked("pump_jack") ? 1 : 0;
}

}  // namespace MyGame::Tutorial::UI
