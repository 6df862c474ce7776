#include "game/tutorial/lessons/FirstUpgrade.h"

#include "game/tutorial/lessons/EconomyView.h"

namespace MyGame::Tutorial::UI {

using FENK::Tutorial::EconomyView;
using FENK::Tutorial::HubTarget;
using FENK::Tutorial::UI::FlashLightType;
using Kind = HubTarget::Kind;

FirstUpgrade::FirstUpgrade() {
  Id = ID;
  _lessons = {
      Point("str_tutorial_open_well", {Kind::Building, "oil_well", ""}),
      Point("str_tutorial_buy_income", {Kind::WindowElement, WINDOW, "Panel/Body/Income/Button"},
            FlashLightType::Quad),
      Point("str_tutorial_income_bought", {Kind::WindowElement, WINDOW, "Panel/Header/Close"}),
      Done(),
  };
  // The window closed before the level was bought: start again from the building. Closed
  // after it: the lesson is over.
  _backTo = {{1, 0}, {2, -1}};
}

int32_t FirstUpgrade::ResumeStep() const {
  if (EconomyView::Level("oil_well") != 1) return -1;
  return EconomyView::ShownWindow() == WINDOW ? 1 : 0;
}

}  // namespace MyGame::Tutorial::UI
