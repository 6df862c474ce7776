#include "game/tutorial/lessons/FirstBuilding.h"

#include "game/tutorial/lessons/EconomyView.h"

namespace MyGame::Tutorial::UI {

using FENK::Tutorial::EconomyView;
using FENK::Tutorial::HubTarget;
using Kind = HubTarget::Kind;

FirstBuilding::FirstBuilding() {
  Id = ID;
  using FENK::Tutorial::UI::ArrowType;
  using FENK::Tutorial::UI::FlashLightType;
  _lessons = {
      Point("str_tutorial_build_well", {Kind::PurchaseButton, "oil_well", ""},
            FlashLightType::Quad),
      Watch("str_tutorial_well_pumps", {Kind::Building, "oil_well", ""}, ArrowType::ArrowBottom),
      Explain("str_tutorial_first_barrel", {Kind::Hud, "", "TopPanel/Safe/Bar/Row/Soft"},
              FlashLightType::Quad),
  };
}

int32_t FirstBuilding::ResumeStep() const {
  if (EconomyView::Level("oil_well") == 0) return 0;
  // Cut short right after the build: watch it pump once more. A hub that has grown past its
  // first level has long learnt what a barrel pays.
  return EconomyView::Level("oil_well") == 1 && EconomyView::Level("pump_jack") == 0 ? 1 : -1;
}

}  // namespace MyGame::Tutorial::UI
