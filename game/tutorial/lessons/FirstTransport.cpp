/*
 * Lays out the lesson that opens the transport list, hires the line and closes the list, and works
 * out from the hire and the shown window where to resume.
 */
#include "game/tutorial/lessons/FirstTransport.h"

#include <string>

#include "game/tutorial/lessons/EconomyView.h"

namespace MyGame::Tutorial::UI {

using FENK::Tutorial::EconomyView;
using FENK::Tutorial::HubTarget;
using FENK::Tutorial::UI::FlashLightType;
using Kind = HubTarget::Kind;

FirstTransport::FirstTransport() {
  Id = ID;
  // Starts from a std::string because two character pointers cannot be joined with +; the result
  // is Safe/Panel/List/Content/Row_tanker_truck.
  const std::string row = std::string("Safe/Panel/List/Content/Row_") + LINE;
  _lessons = {
      Point("str_tutorial_open_trucks",
            {Kind::Hud, "", "BottomPanel/Safe/Bar/Transport/Slide/Button"}, FlashLightType::Quad),
      Point("str_tutorial_hire_truck", {Kind::WindowElement, WINDOW, row + "/Unlocked/Upgrade"},
            FlashLightType::Quad),
      Point("str_tutorial_truck_hired", {Kind::WindowElement, WINDOW, "Safe/Panel/Header/Close"}),
      Done(),
  };
  // The list closed before the hire: start again from the button. Closed after it: over.
  _backTo = {{1, 0}, {2, -1}};
}

int32_t FirstTransport::ResumeStep() const {
  // Tested before the window, so a hired line gives -1 even while the list is still open.
  if (EconomyView::IsHired(LINE)) return -1;
  return EconomyView::ShownWindow() == WINDOW ? 1 : 0;
}

}  // namespace MyGame::Tutorial::UI
