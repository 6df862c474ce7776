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
      Explain("str_tutorial_income_level", {Kind::WindowElement, WINDOW, "Panel/Body/Income"}),
  };
  // The window closed before the level was bought: start again from the building.
  _backTo = {{1, 0}, {2, -1}};
}

int32_t FirstUpgrade::ResumeStep() const {
  if (EconomyView::Level("oil_well") >= 2) return -1;
  if (EconomyView::Level("oil_well") == 0) return -1;  // nothing built to upgrade
  return EconomyView::ShownWindow() == WINDOW ? 1 : 0;
}

}  // namespace MyGame::Tutorial::UI
